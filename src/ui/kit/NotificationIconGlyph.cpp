/*
 * Gives a NotificationIcon a fixed square widget of its own: showIcon() passes the choice on, and
 * painting draws it from the top left corner in the current palette.
 */
#include "ui/kit/NotificationIconGlyph.h"

#include <QPainter>

namespace nimbrel {

NotificationIconGlyph::NotificationIconGlyph(Theme& theme, ImageCache& images, int size, QWidget* parent)
    : ThemedWidget(theme, parent)
    , icon_(this, images, size)
{
    setFixedSize(size, size);
}

void NotificationIconGlyph::showIcon(const QString& appSymbol, const std::optional<QString>& iconFile)
{
    icon_.show(appSymbol, iconFile);
}

void NotificationIconGlyph::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    icon_.paint(painter, QPoint(0, 0), look().palette);
}

} // namespace nimbrel
