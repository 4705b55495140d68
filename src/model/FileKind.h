#pragma once

#include "base/RawText.h"

#include <array>

namespace nimbrel {

// What a file is, by its extension; the raw text is the case name.
enum class FileKind { image, video, document, audio, archive };

inline constexpr std::array allFileKinds {FileKind::image, FileKind::video, FileKind::document, FileKind::audio,
                                          FileKind::archive};

template <>
QString rawText(FileKind value);
template <>
std::optional<FileKind> fromRawText(QStringView text);

// The kind of a file name or path by what follows the last "." of its last
// component, in any case; an unknown or empty extension is a document.
FileKind fileKindForPath(QStringView path);

} // namespace nimbrel
