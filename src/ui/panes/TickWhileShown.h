#pragma once

#include "base/Clock.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>

class QWidget;

namespace nimbrel {

// Runs `tick` every `period` on the injected clock while `widget` is on
// screen and the ticking is wanted: hidden, minimised or not wanted, no wait
// is pending, so an idle pane never wakes the program.
class TickWhileShown : public QObject {
    Q_OBJECT
public:
    TickWhileShown(QWidget* widget, Clock& clock, std::chrono::milliseconds period, std::function<void()> tick);

    void setWanted(bool wanted);
    bool isRunning() const { return next_ != nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();
    void schedule();

    QWidget* widget_;
    QPointer<QWidget> window_; // watched for being minimised
    Clock& clock_;
    std::chrono::milliseconds period_;
    bool wanted_ = false;
    ClockTimerHandle next_;
    ClockTimerHandle spent_;
    std::function<void()> tick_;
};

} // namespace nimbrel
