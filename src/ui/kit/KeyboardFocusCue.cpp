/*
 * Decides from how focus arrived, and from the input since, whether a control's ring is due, and
 * draws that ring. One filter on the application remembers whether the last press was a pointer's;
 * each cue filters its own control's events and keeps a flag, which shows() combines with the live
 * focus. The filters answer false throughout, so the events still reach their widgets.
 */
#include "ui/kit/KeyboardFocusCue.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace nimbrel {

namespace {
// Whether the person's last press was the pointer's: focus the program moves
// after a click shows no ring, as focus a click gives shows none. One for the
// program, with the application.
class LastPress final : public QObject {
public:
    static bool wasPointer()
    {
        // The pointer turns null when the application deletes its child, so a later application
        // object gets a watcher of its own; with no application the answer is false.
        static QPointer<LastPress> watcher;
        if (!watcher && QCoreApplication::instance())
            watcher = new LastPress(QCoreApplication::instance());
        return watcher && watcher->pointer_;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin: pointer_ = true; break;
        case QEvent::KeyPress: pointer_ = false; break;
        default: break;
        }
        return false;
    }

private:
    explicit LastPress(QObject* application)
        : QObject(application)
    {
        application->installEventFilter(this);
    }

    bool pointer_ = false;
};
} // namespace

KeyboardFocusCue::KeyboardFocusCue(QWidget* control)
    : control_(control)
{
    LastPress::wasPointer(); // watching from the first control on
    control->installEventFilter(this);
    // An editor's clicks land on its viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
        area->viewport()->installEventFilter(this);
}

bool KeyboardFocusCue::shows() const
{
    // The flag outlives the focus, so the live focus is asked too. A control whose policy lacks
    // the Tab bit shows no ring, however it got the focus.
    return control_->hasFocus() && earned_ && (control_->focusPolicy() & Qt::TabFocus);
}

void KeyboardFocusCue::earn(bool earned)
{
    if (earned == earned_)
        return;
    earned_ = earned;
    control_->update();
    Q_EMIT changed();
}

bool KeyboardFocusCue::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (watched == control_) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::OtherFocusReason)
                earn(!LastPress::wasPointer());
            else if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                earn(reason != Qt::MouseFocusReason);
            // Needed even when earn() found nothing new: the flag stays true after Tab moves away,
            // and on the way back only this repaint brings the ring up again.
            control_->update();
        }
        break;
    case QEvent::FocusOut:
        if (watched == control_)
            control_->update();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: earn(false); break;
    case QEvent::KeyPress:
        if (watched == control_)
            earn(true);
        break;
    default: break;
    }
    return false;
}

void paintFocusRing(QPainter& painter, const QRectF& shape, qreal radius, const QColor& accent, RingSide side)
{
    // The pen is centred on the path, so moving the path by 1 puts the 2 wide line flush with the
    // edge. A 20 by 20 shape of radius 4 gets a path of 22 by 22 and radius 5 outside, or 18 by 18
    // and radius 3 inside.
    const qreal grow = side == RingSide::outside ? 1 : -1;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor ring = accent;
    ring.setAlphaF(0.6f);
    painter.setPen(QPen(ring, 2));
    painter.setBrush(Qt::NoBrush);
    const qreal rounding = std::max<qreal>(0, radius + grow);
    painter.drawRoundedRect(shape.adjusted(-grow, -grow, grow, grow), rounding, rounding);
    painter.restore();
}

} // namespace nimbrel
