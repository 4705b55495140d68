/*
 * Assembles the mail, web and store addresses from build settings. The settings wrapped in
 * QStringLiteral must be string literals, since the page paths are joined to them at compile time.
 */
#include "model/ProductAddresses.h"

namespace nimbrel::product {

QString supportMailAddress()
{
    return QStringLiteral(NIMBREL_SUPPORT_MAIL);
}

QUrl helpPageAddress()
{
    return QUrl(QStringLiteral(NIMBREL_WEBSITE_URL "/support"));
}

QUrl privacyPolicyAddress()
{
    return QUrl(QStringLiteral(NIMBREL_WEBSITE_URL "/privacy"));
}

QString batteryGuideBaseAddress()
{
    return QStringLiteral(NIMBREL_BATTERY_GUIDE_URL);
}

QString installListingAddress()
{
    static const QString address = installListingAddressOn(QString::fromUtf8(NIMBREL_STORE_HOST));
    return address;
}

QString installListingAddressOn(const QString& storeHost)
{
    // The host goes in as it stands, so it must carry neither a scheme nor a trailing slash.
    return QStringLiteral("https://") + storeHost + QStringLiteral("/store/apps/details?id=org.kde.kdeconnect_tp");
}

QUrl supportMailUrl()
{
    return QUrl(QStringLiteral("mailto:") + supportMailAddress());
}

QString batteryGuideSiteName()
{
    return QStringLiteral(NIMBREL_BATTERY_GUIDE_NAME);
}

} // namespace nimbrel::product
