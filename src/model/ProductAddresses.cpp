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

QString batteryGuideSiteName()
{
    return QStringLiteral(NIMBREL_BATTERY_GUIDE_NAME);
}

} // namespace nimbrel::product
