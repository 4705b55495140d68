#pragma once

#include <QDBusConnection>
#include <QList>
#include <QString>

#include <memory>

// logind's sleep signal on a bus of the test's (a PrivateSessionBus standing
// in for the system bus): owns org.freedesktop.login1, sends PrepareForSleep
// and hands out inhibitors as logind does.
namespace nimbrel::testing {

class FakeLogin1 {
public:
    explicit FakeLogin1(const QString& busAddress);
    ~FakeLogin1();
    FakeLogin1(const FakeLogin1&) = delete;
    FakeLogin1& operator=(const FakeLogin1&) = delete;

    bool valid() const { return valid_; }
    // true before the computer sleeps, false once it has woken.
    void prepareForSleep(bool sleeping);

    struct Inhibition {
        QString what;
        QString mode;
    };
    // Every inhibitor asked for so far, in order.
    QList<Inhibition> inhibitions() const;
    // How many of them their holders still keep open.
    int heldInhibitors() const;

private:
    class Manager;
    QDBusConnection connection_;
    std::unique_ptr<Manager> manager_;
    bool valid_ = false;
};

} // namespace nimbrel::testing
