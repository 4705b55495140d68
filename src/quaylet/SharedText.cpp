#include "quaylet/SharedText.h"

#include "base/Text.h"

#include <QStringDecoder>

namespace nimbrel::shared_text {

QByteArrayView withoutCutSequence(QByteArrayView bytes)
{
    // A sequence is at most four bytes: its lead is among the last four.
    qsizetype lead = bytes.size();
    while (lead > 0 && bytes.size() - lead < 4 && (uchar(bytes[lead - 1]) & 0xC0) == 0x80)
        --lead;
    if (lead == 0)
        return bytes;
    const uchar first = uchar(bytes[lead - 1]);
    const qsizetype length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    const qsizetype present = bytes.size() - lead + 1;
    return length > 1 && present < length ? bytes.first(lead - 1) : bytes;
}

std::optional<QString> decoded(QByteArrayView bytes)
{
    if (bytes.contains('\0'))
        return std::nullopt;
    // Stateless: a sequence that the end cuts short is an error, not a part kept for more.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes.data(), bytes.size());
}

std::optional<QString> fileText(QByteArrayView bytes, bool cut)
{
    std::optional<QString> text = decoded(cut ? withoutCutSequence(bytes) : bytes);
    if (!text)
        return std::nullopt;
    QString kept = text::leftGraphemes(*text, maxFileCharacters);
    // Where the bytes stop, the last character may go on past them.
    if (cut && kept.size() == text->size()) {
        const qsizetype characters = text::graphemeCount(kept);
        kept = text::leftGraphemes(kept, characters - 1);
    }
    QString trimmed = text::trimmed(kept);
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

std::optional<QString> inputText(QByteArrayView bytes)
{
    std::optional<QString> text = decoded(bytes);
    if (!text)
        return std::nullopt;
    QString trimmed = text::trimmed(*text);
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

} // namespace nimbrel::shared_text
