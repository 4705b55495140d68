#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <memory>

namespace nimbrel {

// The kernel's routing messages of the groups asked for (RTMGRP_ flags), as
// one signal per wake: something in the network moved. What moved is read
// afresh by whoever listens. Watches the network namespace of the thread
// that starts it, and signals on that thread.
class NetlinkChanges final : public QObject {
    Q_OBJECT
public:
    explicit NetlinkChanges(unsigned groups, QObject* parent = nullptr);
    ~NetlinkChanges() override;

    // False when netlink refused; once started, again does nothing.
    bool start();

Q_SIGNALS:
    void changed();

private:
    void drain();

    const unsigned groups_;
    int socket_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace nimbrel
