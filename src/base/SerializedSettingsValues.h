#pragma once

#include <QString>

namespace nimbrel {

// Qt reads a settings value, or an element of a list value, written as
// "@Variant(…)" or "@DateTime(…)" by deserialising whatever type and length
// its bytes claim, so a damaged file could ask for gigabytes and end the
// program before it starts. Before Qt reads the file, every such entry is
// dropped unless it holds a number or a flag, which Qt may have written for a
// typed value and which are read at a fixed size. The file is read as Qt
// reads it, its line ends, quotes and escapes too: an escape can spell the
// prefix.
void dropUnsafeSerializedValues(const QString& filePath);

} // namespace nimbrel
