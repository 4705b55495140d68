#include "ui/kit/TextStyle.h"

#include <QFontDatabase>
#include <QGuiApplication>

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
    font.setPixelSize(points);
    font.setWeight(weight);
    return font;
}

} // namespace nimbrel
