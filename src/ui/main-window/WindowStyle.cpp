#include "ui/main-window/WindowStyle.h"

#include "ui/kit/TextStyle.h"

#include <QGuiApplication>
#include <QScreen>

namespace nimbrel {

QFont windowFont(double points, QFont::Weight weight)
{
    QFont font = TextStyle {int(points), weight}.font();
    // A point here is a logical pixel; Qt's point sizes follow the screen's dots per inch.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    font.setPointSizeF(points * 72.0 / dpi);
    return font;
}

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
