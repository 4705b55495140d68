/*
 * Runs a callback once, after a widget's first paint event or a time limit, whichever comes first.
 * The watch is the widget's child, so it goes with the widget.
 */
#include "app/FirstPicture.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace nimbrel {

namespace {

class FirstPictureWatch : public QObject {
public:
    FirstPictureWatch(QWidget& widget, std::chrono::milliseconds latest, std::function<void()> then)
        : QObject(&widget)
        , then_(std::move(then))
    {
        widget.installEventFilter(this);
        QTimer::singleShot(latest, this, [this] { fire(); });
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            fire();
        // The event is only observed: false lets the widget paint as usual.
        return false;
    }

private:
    void fire()
    {
        // Both the paint and the timer may get here; the emptied then_ stops the second.
        if (!then_)
            return;
        // Posted, so that the picture being drawn reaches the screen first.
        QTimer::singleShot(0, std::exchange(then_, nullptr));
        parent()->removeEventFilter(this);
        deleteLater();
    }

    std::function<void()> then_;
};

} // namespace

void afterFirstPicture(QWidget& widget, std::chrono::milliseconds latest, std::function<void()> then)
{
    new FirstPictureWatch(widget, latest, std::move(then));
}

} // namespace nimbrel
