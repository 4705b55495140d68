/*
 * Fills a widget one point high, free to stretch sideways, with the palette's hairline colour.
 */
#include "ui/kit/Hairline.h"

#include <QPainter>

namespace nimbrel {

Hairline::Hairline(Theme& theme, QWidget* parent)
    : ThemedWidget(theme, parent)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Hairline::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), look().palette.hairline());
}

} // namespace nimbrel
