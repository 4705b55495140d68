#pragma once

#include <QFont>
#include <QString>

namespace nimbrel {

// The face of the kit's text styles at a size in points, halves included.
QFont windowFont(double points, QFont::Weight weight);

// The battery glyph for a percentage, in five levels: below 13, to 37, to 62, to 87, and above.
QString batterySymbolName(qint64 percent);

} // namespace nimbrel
