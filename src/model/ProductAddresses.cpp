#include "model/ProductAddresses.h"

namespace nimbrel::product {

QString supportMailAddress()
{
    return QStringLiteral(NIMBREL_SUPPORT_MAIL);
}

QString batteryGuideBaseAddress()
{
    return QStringLiteral(NIMBREL_BATTERY_GUIDE_URL);
}

} // namespace nimbrel::product
