#include "ui/kit/TextStyle.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace nimbrel {

QString interfaceFamily()
{
    static const QString family = [] {
        const QString inter = QStringLiteral("Inter");
        return QFontDatabase::families().contains(inter) ? inter : QGuiApplication::font().family();
    }();
    return family;
}

QFont TextStyle::font() const
{
    QFont font(interfaceFamily());
    if (std::floor(points) == points) {
        font.setPixelSize(int(points));
    } else {
        // Qt keeps only a point size fractional, and its points follow the
        // screen's dots per inch (its font loader draws at whole pixels still).
        const QScreen* screen = QGuiApplication::primaryScreen();
        const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
        font.setPointSizeF(points * 72.0 / dpi);
    }
    font.setWeight(weight);
    return font;
}

} // namespace nimbrel
