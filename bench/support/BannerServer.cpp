#include "support/BannerServer.h"

#include <QCoreApplication>

#include <cstdio>
#include <ctime>

namespace nimbrel::bench {

BannerServer::BannerServer(QDBusConnection bus)
    : bus_(std::move(bus))
{
}

bool BannerServer::start()
{
    return bus_.isConnected()
        && bus_.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                               QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
        && bus_.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

int BannerServer::run(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BannerServer server(QDBusConnection::sessionBus());
    return server.start() ? app.exec() : 1;
}

QStringList BannerServer::GetCapabilities() const
{
    return {QStringLiteral("body"), QStringLiteral("body-markup"), QStringLiteral("actions")};
}

uint BannerServer::Notify(const QString&, uint replacesId, const QString&, const QString&, const QString&,
                          const QStringList&, const QVariantMap&, int)
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec);
    std::fflush(stdout);
    return replacesId != 0 ? replacesId : nextId_++;
}

void BannerServer::CloseNotification(uint) {}

QString BannerServer::GetServerInformation(QString& vendor, QString& version, QString& specVersion) const
{
    vendor = QStringLiteral("Nimbrel bench");
    version = QStringLiteral("1");
    specVersion = QStringLiteral("1.2");
    return QStringLiteral("bench-banners");
}

} // namespace nimbrel::bench
