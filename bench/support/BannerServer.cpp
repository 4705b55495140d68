/*
 * Stamps each notification with its arrival time and passes it on through standard output until
 * the application quits, or returns 1 at once if the server cannot start.
 */
#include "support/BannerServer.h"

#include "support/FakeNotificationServer.h"

#include <QCoreApplication>

#include <cstdio>
#include <ctime>

namespace nimbrel::bench {

int runBannerServer(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    testing::FakeNotificationServer server(QString::fromLocal8Bit(qgetenv("DBUS_SESSION_BUS_ADDRESS")),
                                           {QStringLiteral("body"), QStringLiteral("body-markup"),
                                            QStringLiteral("actions")});
    server.notified = [] {
        timespec now {};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec);
        // Output to a pipe is buffered in blocks, so an unflushed line would reach its reader
        // late.
        std::fflush(stdout);
    };
    return server.start() ? app.exec() : 1;
}

} // namespace nimbrel::bench
