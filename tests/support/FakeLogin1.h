#pragma once

#include <QDBusConnection>
#include <QString>

// logind's sleep signal on a bus of the test's (a PrivateSessionBus standing
// in for the system bus): owns org.freedesktop.login1 and sends
// PrepareForSleep as logind does.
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

private:
    QDBusConnection connection_;
    bool valid_ = false;
};

} // namespace nimbrel::testing
