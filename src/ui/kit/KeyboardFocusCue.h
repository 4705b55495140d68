#pragma once

#include <QObject>
#include <QRectF>

class QColor;
class QPainter;
class QWidget;

namespace nimbrel {

// Whether a control shows its focus ring, for every control of the kit.
// Focus from the keyboard (Tab, Backtab, a shortcut, a list's arrows) or the
// program shows it, and so does any key pressed since; a click, focus the
// program moves after a click (a view opened by the mouse), or the window's
// first focus, shows none. A window coming back or a menu or sheet
// closing gives the focus back as it was. It watches the control's events
// itself (and its viewport's, for an editor), and repaints it when what it
// shows changes. A member of the control it watches.
class KeyboardFocusCue : public QObject {
    Q_OBJECT
public:
    explicit KeyboardFocusCue(QWidget* control);

    bool shows() const;

Q_SIGNALS:
    // The ring came or went while the control held the focus; for a box drawn around it.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void earn(bool earned);

    QWidget* control_;
    bool earned_ = false;
};

// The room a control keeps around its shape for the ring.
inline constexpr int focusRingRoom = 3;

// Where the ring stands: just outside a control's shape, or inside it for a
// field that fills its row to the edge.
enum class RingSide { outside, inside };

// The kit's focus ring: the accent at 60 %, 2 points wide.
void paintFocusRing(QPainter& painter, const QRectF& shape, qreal radius, const QColor& accent,
                    RingSide side = RingSide::outside);

} // namespace nimbrel
