/*
 * Tests rising limits in order, so 12 gives battery.0, 13 battery.25 and 88 battery.100; numbers
 * outside 0 to 100 take the nearest end.
 */
#include "ui/main-window/WindowStyle.h"

namespace nimbrel {

QString batterySymbolName(qint64 percent)
{
    if (percent < 13)
        return QStringLiteral("battery.0");
    if (percent <= 37)
        return QStringLiteral("battery.25");
    if (percent <= 62)
        return QStringLiteral("battery.50");
    if (percent <= 87)
        return QStringLiteral("battery.75");
    return QStringLiteral("battery.100");
}

} // namespace nimbrel
