#pragma once

#include <QString>

namespace nimbrel {

// The battery glyph for a percentage, in five levels: below 13, to 37, to 62, to 87, and above.
QString batterySymbolName(qint64 percent);

} // namespace nimbrel
