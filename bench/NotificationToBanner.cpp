// A phone notification to the desktop server's Notify call: from the stand-in
// phone's write on its live TLS link, through the real transport on its own
// thread, the hub and its banners, to the moment a notification server in
// another process is asked to show it. The baseline does the same crossings
// the bare way in the same run: one TLS round trip on loopback between two
// OpenSSL ends, and one Notify call to that server answered.
#include "hub/ConnectionService.h"
#include "support/BannerServer.h"
#include "support/Report.h"
#include "support/StandInDesk.h"
#include "support/StandInPhone.h"
#include "support/Waiting.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QJsonArray>
#include <QJsonObject>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

using namespace nimbrel;
using namespace nimbrel::testing;
using namespace std::chrono_literals;

constexpr int rounds = 41;
constexpr double targetRatio = 1.2;

qint64 monotonicNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The server's stamp of its next Notify.
std::optional<qint64> nextStamp(QProcess& server)
{
    if (!spinUntil([&] { return server.canReadLine(); }, 10s))
        return std::nullopt;
    return server.readLine().trimmed().toLongLong();
}

QJsonObject notification(int round, bool cancel)
{
    const QString id = QStringLiteral("0|com.chat|%1|null|10").arg(round);
    if (cancel)
        return {{QStringLiteral("id"), id}, {QStringLiteral("isCancel"), true}};
    return {{QStringLiteral("id"), id},
            {QStringLiteral("appName"), QStringLiteral("Chat")},
            {QStringLiteral("title"), QStringLiteral("Ann Example")},
            {QStringLiteral("text"), QStringLiteral("Are we still on for lunch? (%1)").arg(round)},
            {QStringLiteral("time"), QString::number(QDateTime::currentMSecsSinceEpoch())},
            {QStringLiteral("isClearable"), true},
            {QStringLiteral("silent"), false},
            {QStringLiteral("requestReplyId"), QStringLiteral("reply-%1").arg(round)},
            {QStringLiteral("actions"), QJsonArray {QStringLiteral("Mark as read")}}};
}

// Two OpenSSL ends of a TLS link on loopback; the far one echoes each line.
struct BareTls {
    TestCertificate certificate = mintCertificate(QStringLiteral("0123456789abcdef0123456789abcdef"));
    std::unique_ptr<PhoneConnection> near;
    std::unique_ptr<PhoneConnection> far;
    std::thread echo;

    bool start()
    {
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 1) != 0
            || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return false;
        const int dialled = ::socket(AF_INET, SOCK_STREAM, 0);
        if (::connect(dialled, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            return false;
        const int accepted = ::accept(listener, nullptr, nullptr);
        ::close(listener);
        const int on = 1;
        for (const int fd : {dialled, accepted})
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        near = std::make_unique<PhoneConnection>(dialled, certificate);
        far = std::make_unique<PhoneConnection>(accepted, certificate);
        std::thread server([this] { far->startTls(true); });
        const bool up = near->startTls(false);
        server.join();
        if (!up)
            return false;
        echo = std::thread([this] {
            while (const std::optional<QByteArray> line = far->receiveLine(60s)) {
                if (!far->send(*line + '\n'))
                    return;
            }
        });
        return true;
    }
    ~BareTls()
    {
        if (near)
            near->close();
        if (echo.joinable())
            echo.join();
    }
    // One line there and back, in nanoseconds.
    std::optional<qint64> roundTrip(const QByteArray& line)
    {
        const qint64 start = monotonicNanoseconds();
        if (!near->send(line + '\n') || !near->receiveLine())
            return std::nullopt;
        return monotonicNanoseconds() - start;
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], bench::bannerServerOption) == 0)
        return bench::runBannerServer(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SystemClock clock;
    QThread transportThread;
    transportThread.setObjectName(QStringLiteral("transport"));
    transportThread.start();
    auto owned = std::make_unique<bench::StandInDesk>(
        clock, &transportThread, [](int seconds) { return !spinUntil([] { return false; }, std::chrono::seconds(seconds)); });
    bench::StandInDesk& desk = *owned;
    BareTls bare;
    if (!desk.start() || !bare.start()) {
        std::printf("could not set up the phone's link or the bare one\n");
        std::_Exit(1);
    }
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromLocal8Bit(qgetenv("DBUS_SESSION_BUS_ADDRESS")),
                                                        QStringLiteral("bare"));
    bench::Rounds latency;
    const QByteArray line = phonePacket(QStringLiteral("kdeconnect.notification"), notification(0, false)).trimmed();
    for (int round = -3; round < rounds; ++round) { // three to warm up
        // A notification comes to a program at rest, as the phone's do.
        if (!bench::StandInDesk::settle()) {
            std::printf("the program did not come to rest\n");
            std::_Exit(1);
        }
        const QByteArray packet = phonePacket(QStringLiteral("kdeconnect.notification"), notification(round + 3, false));
        Background<qint64> phone([&] {
            const qint64 sent = monotonicNanoseconds();
            return desk.link->connection->send(packet) ? sent : 0;
        });
        const std::optional<qint64> sent = phone.wait(10s);
        const std::optional<qint64> shown = nextStamp(desk.server());
        // Withdrawn, so the list stays as short as a phone's.
        const bool withdrawn
            = desk.send(phonePacket(QStringLiteral("kdeconnect.notification"), notification(round + 3, true)));

        const std::optional<qint64> tls = bare.roundTrip(line);
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
        call << QStringLiteral("Nimbrel") << 0u << QString() << QStringLiteral("Ann Example")
             << QStringLiteral("Are we still on for lunch?") << QStringList {} << QVariantMap {} << qint32(-1);
        const qint64 asked = monotonicNanoseconds();
        const QDBusMessage answer = bus.call(call);
        const qint64 notify = monotonicNanoseconds() - asked;
        nextStamp(desk.server());
        if (!sent || !*sent || !shown || !withdrawn || !tls || answer.type() != QDBusMessage::ReplyMessage) {
            std::printf("round %d did not come through\n", round);
            std::_Exit(1);
        }
        if (round < 0)
            continue;
        latency.figure.push_back(double(*shown - *sent) / 1000);
        latency.baseline.push_back(double(*tls + notify) / 1000);
    }
    const bool ok = bench::reportAtMost("Phone notification to the Notify call", "us", latency, targetRatio);
    owned.reset(); // what lives on the transport's thread goes there first
    transportThread.quit();
    transportThread.wait();
    return ok ? 0 : 1;
}
