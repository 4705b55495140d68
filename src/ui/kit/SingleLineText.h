#pragma once

#include <QRectF>
#include <QString>

class QPainter;

namespace nimbrel {

// One line of text in the painter's font, vertically centred in `area` from
// its left edge, placed as QPainter::drawText places it and elided at the
// right only when it does not fit. The text is shaped once when it fits,
// which is nearly always; eliding first would shape it twice on every paint.
void drawLeftAlignedLine(QPainter& painter, const QRectF& area, const QString& text);

} // namespace nimbrel
