#include "base/SerializedSettingsValues.h"

#include "base/Files.h"
#include "base/Text.h"

#include <QFile>
#include <QMetaType>

#include <optional>

namespace nimbrel {

namespace {

constexpr QByteArrayView serializedPrefix = "@Variant(";

// One byte of the file's escaped form, as Qt's reader takes it; nothing for
// an escape it would not read as one byte.
std::optional<uchar> nextByte(QByteArrayView text, qsizetype& at)
{
    const char c = text[at++];
    if (c != '\\')
        return uchar(c);
    if (at >= text.size())
        return std::nullopt;
    const char escape = text[at++];
    // Qt's reader takes every digit that follows, keeping the low byte.
    const auto digits = [&](int base) {
        uint value = base == 16 ? 0 : uint(escape - '0');
        while (at < text.size()) {
            const int digit = nimbrel::text::hexDigitValue(text[at]);
            if (digit < 0 || digit >= base)
                break;
            value = value * uint(base) + uint(digit);
            ++at;
        }
        return uchar(value);
    };
    if (escape == 'x')
        return digits(16);
    if (escape >= '0' && escape <= '7')
        return digits(8);
    switch (escape) {
    case 'a': return uchar('\a');
    case 'b': return uchar('\b');
    case 'f': return uchar('\f');
    case 'n': return uchar('\n');
    case 'r': return uchar('\r');
    case 't': return uchar('\t');
    case 'v': return uchar('\v');
    case '"': case '\'': case '\\': case '?': return uchar(escape);
    default: return std::nullopt;
    }
}

// Whether the serialised value (after its prefix) names a type read at a
// fixed size: the numbers and flags.
bool isFixedSize(QByteArrayView value)
{
    quint32 type = 0;
    qsizetype at = 0;
    for (int i = 0; i < 4; ++i) {
        if (at >= value.size())
            return false;
        const std::optional<uchar> byte = nextByte(value, at);
        if (!byte)
            return false;
        type = type << 8 | *byte;
    }
    switch (type) {
    case QMetaType::Bool: case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isUnsafe(const QByteArray& entry)
{
    const qsizetype equals = entry.indexOf('=');
    if (equals < 0)
        return false;
    for (const QByteArray& element : entry.mid(equals + 1).split(',')) {
        const QByteArray trimmed = element.trimmed();
        if (!trimmed.startsWith(serializedPrefix))
            continue;
        if (!isFixedSize(QByteArrayView(trimmed).sliced(serializedPrefix.size())))
            return true;
    }
    return false;
}

} // namespace

void dropUnsafeSerializedValues(const QString& filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray content = file.readAll();
    if (!content.contains(serializedPrefix))
        return;
    QByteArray kept;
    QByteArray lines; // one entry's lines, as a trailing backslash continues them
    QByteArray entry; // and the entry they make
    bool dropped = false;
    for (const QByteArray& line : content.split('\n')) {
        lines += line + '\n';
        const bool continued = line.endsWith('\\');
        entry += continued ? line.chopped(1) : line;
        if (continued)
            continue;
        if (isUnsafe(entry))
            dropped = true;
        else
            kept += lines;
        lines.clear();
        entry.clear();
    }
    kept += lines;
    kept.chop(1);
    if (dropped)
        files::writeAtomically(filePath, kept);
}

} // namespace nimbrel
