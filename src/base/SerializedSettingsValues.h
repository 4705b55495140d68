#pragma once

#include <QString>

namespace nimbrel {

// Qt reads a settings value, or an element of a list value, written as
// "@Variant(…)" by deserialising whatever type and length its bytes claim, so
// a damaged file could ask for gigabytes and end the program before it
// starts. Before Qt reads the file, every such entry (with the lines that
// continue it) is dropped unless it holds a number or a flag, which Qt may
// have written for a typed value and which are read at a fixed size.
void dropUnsafeSerializedValues(const QString& filePath);

} // namespace nimbrel
