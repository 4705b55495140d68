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
};

} // namespace nimbrel
