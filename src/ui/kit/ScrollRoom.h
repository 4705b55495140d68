#pragma once

#include <QScrollArea>

namespace nimbrel {

// A room whose one content scrolls up and down when it is taller than the
// room, rather than being squeezed; the content's width follows the room's,
// and the window's background shows through both.
class ScrollRoom : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrollRoom(QWidget* parent = nullptr);

    // Shows `content`, which the room then owns.
    void hold(QWidget* content);
    // Asks for the content's whole height, and again as the content changes,
    // so that a box with room to spare shows it unscrolled and one without
    // scrolls it (a sheet's body under its header).
    void setSizedByContent(bool sized);

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool sizedByContent_ = false;
};

} // namespace nimbrel
