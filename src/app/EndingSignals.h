#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace nimbrel {

// SIGTERM, SIGINT and SIGHUP (a logout, a service manager's stop, Ctrl+C in a
// terminal) end the program as its Quit does: the handler only wakes the
// event loop, which then calls `quit`, so the transport's farewell and the
// last writes of every file still run. A second such signal ends it at once,
// should that ending hang.
class EndingSignals : public QObject {
    Q_OBJECT
public:
    explicit EndingSignals(std::function<void()> quit, QObject* parent = nullptr);
    ~EndingSignals() override;
    EndingSignals(const EndingSignals&) = delete;
    EndingSignals& operator=(const EndingSignals&) = delete;

private:
    std::function<void()> quit_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace nimbrel
