#pragma once

#include <QRectF>
#include <QString>
#include <QTextLayout>

#include <memory>

class QPainter;
class QPaintDevice;

namespace nimbrel {

// One line of text laid out unbounded, as QPainter::drawText lays out a line
// it does not wrap, keeping its shaping for drawing. Its natural width and
// ascent plus descent are what drawText measures.
std::unique_ptr<QTextLayout> layOutLine(const QString& text, const QFont& font, QPaintDevice* device);

// The line vertically centred in `area` from its left edge, placed as
// QPainter::drawText places it and elided (at the right, unless `elide` says
// otherwise) only when it does not fit. Drawn from the line's one shaping when
// it fits, which is nearly always; eliding first would shape it twice on every paint.
void drawLeftAlignedLine(QPainter& painter, const QRectF& area, const QTextLayout& line,
                         Qt::TextElideMode elide = Qt::ElideRight);
// The same for a text laid out in the painter's font.
void drawLeftAlignedLine(QPainter& painter, const QRectF& area, const QString& text);

} // namespace nimbrel
