#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// What shared bytes become as text: UTF-8 when they are valid UTF-8, else
// Latin-1, and nothing at all when they hold a NUL (no text file does).
namespace nimbrel::shared_text {

// As much of a file as is read; a larger file is read no further.
inline constexpr qsizetype maxFileBytes = 1 << 20;
// The characters kept of a file's text.
inline constexpr qsizetype maxFileCharacters = 8000;
// As much text as the phone takes on its clipboard, in UTF-8.
inline constexpr qsizetype maxInputBytes = 1'000'000;

// The bytes without a UTF-8 sequence that the end cuts short.
QByteArrayView withoutCutSequence(QByteArrayView bytes);

std::optional<QString> decoded(QByteArrayView bytes);

// A file's text from its first bytes (`cut` when the file goes on past them):
// at most 8000 whole characters, trimmed; nothing when that leaves nothing.
std::optional<QString> fileText(QByteArrayView bytes, bool cut);

// Text given on standard input, trimmed; nothing when that leaves nothing.
std::optional<QString> inputText(QByteArrayView bytes);

} // namespace nimbrel::shared_text
