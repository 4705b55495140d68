/*
 * Keeps one timer pending while a widget is on screen and ticking is wanted. setWanted() and the
 * show and window-state events lead to follow(), which arms the wait or drops it. When the timer
 * fires it runs the tick and calls follow() again, so the chain stops by itself once a condition
 * no longer holds.
 */
#include "ui/panes/TickWhileShown.h"

#include <QEvent>
#include <QWidget>

namespace nimbrel {

TickWhileShown::TickWhileShown(QWidget* widget, Clock& clock, std::chrono::milliseconds period,
                               std::function<void()> tick)
    : QObject(widget)
    , widget_(widget)
    , clock_(clock)
    , period_(period)
    , tick_(std::move(tick))
{
    widget_->installEventFilter(this);
}

void TickWhileShown::setWanted(bool wanted)
{
    wanted_ = wanted;
    follow();
}

void TickWhileShown::follow()
{
    QWidget* window = widget_->window();
    if (window != window_) {
        if (window_)
            window_->removeEventFilter(this);
        window_ = window;
        if (window != widget_)
            window->installEventFilter(this);
    }
    const bool run = wanted_ && widget_->isVisible() && !(window->windowState() & Qt::WindowMinimized);
    if (!run) {
        next_.reset();
        return;
    }
    // A wait already pending is kept, so repeated show events don't put the tick off.
    if (!next_)
        schedule();
}

void TickWhileShown::schedule()
{
    next_ = clock_.schedule(period_, this, [this] {
        // Emptying next_ before the tick lets follow() arm the next period.
        spent_ = std::move(next_); // a timer is never destroyed while it fires
        tick_();
        follow();
    });
}

bool TickWhileShown::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched != widget_ && watched != window_)
        return false;
    // A closed window tells only itself, and it still counts as visible while it does.
    if (type == QEvent::Hide)
        next_.reset();
    else if (type == QEvent::Show || type == QEvent::WindowStateChange)
        follow();
    return false;
}

} // namespace nimbrel
