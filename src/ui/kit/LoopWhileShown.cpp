/*
 * Runs an endless animation that repaints its widget, with one function, follow(), deciding from
 * the wanted flag and the widget's state whether it should run.
 */
#include "ui/kit/LoopWhileShown.h"

#include <QEvent>
#include <QWidget>

namespace nimbrel {

LoopWhileShown::LoopWhileShown(QWidget* widget, int periodMs)
    : QObject(widget)
    , widget_(widget)
{
    phase_.setStartValue(0.0);
    phase_.setEndValue(1.0);
    phase_.setDuration(periodMs);
    phase_.setLoopCount(-1);
    connect(&phase_, &QVariantAnimation::valueChanged, widget_, [this] { widget_->update(); });
    widget_->installEventFilter(this);
}

void LoopWhileShown::setWanted(bool wanted)
{
    wanted_ = wanted;
    follow();
}

void LoopWhileShown::follow()
{
    // Both branches also test isRunning(), so a repeated call leaves a running phase where it is.
    const bool run = wanted_ && widget_->isVisible() && !(widget_->window()->windowState() & Qt::WindowMinimized);
    if (run && !isRunning()) {
        phase_.start(); // each showing starts from the beginning
    } else if (!run && isRunning()) {
        phase_.stop();
    }
}

bool LoopWhileShown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        follow();
    // Only listens: false lets the widget handle the event itself.
    return false;
}

} // namespace nimbrel
