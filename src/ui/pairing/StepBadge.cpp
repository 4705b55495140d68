/*
 * Fixes the badge's size and accessible name at construction and takes its colours from the
 * current look at each paint.
 */
#include "ui/pairing/StepBadge.h"

#include "ui/kit/TextStyle.h"

#include <QPainter>

namespace nimbrel {

StepBadge::StepBadge(Theme& theme, int number, QWidget* parent)
    : ThemedWidget(theme, parent)
    , number_(number)
{
    setFixedSize(18, 18);
    setAccessibleName(QString::number(number));
}

void StepBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The wash is a copy, so thinning it leaves the accent at full strength for the number drawn
    // over it.
    QColor wash = look().accent;
    wash.setAlphaF(look().palette.dark ? 0.24f : 0.14f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(wash);
    painter.drawEllipse(QRectF(rect()));
    painter.setPen(look().accent);
    painter.setFont(TextStyle {9, QFont::Bold}.font());
    painter.drawText(rect(), Qt::AlignCenter, QString::number(number_));
}

} // namespace nimbrel
