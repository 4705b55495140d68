#include "base/SerializedSettingsValues.h"

#include "base/Files.h"
#include "base/Text.h"

#include <QFile>
#include <QMetaType>
#include <QStringDecoder>
#include <QStringList>

#include <vector>

namespace nimbrel {

namespace {

// A line of the file as Qt's reader takes it: where it starts and ends and
// where its '=' stands (-1 for none).
struct Line {
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype equals = -1;
};

bool isLineBreak(char c)
{
    return c == '\n' || c == '\r';
}

// The file's lines as Qt splits them: either line break ends one, but not
// inside quotes or after a backslash; ';' outside quotes ends one too, and
// begins a comment where a line begins with it.
std::vector<Line> linesOf(QByteArrayView data)
{
    std::vector<Line> lines;
    qsizetype at = 0;
    while (at < data.size()) {
        Line line;
        while (at < data.size() && (data[at] == ' ' || data[at] == '\t' || isLineBreak(data[at])))
            ++at;
        line.start = at;
        bool quoted = false;
        while (at < data.size()) {
            const char c = data[at++];
            if (c == '=') {
                if (!quoted && line.equals < 0)
                    line.equals = at - 1;
            } else if (isLineBreak(c)) {
                if (at == line.start + 1) {
                    ++line.start;
                } else if (!quoted) {
                    --at;
                    break;
                }
            } else if (c == '\\') {
                if (at < data.size()) {
                    const char escaped = data[at++];
                    if (at < data.size() && isLineBreak(escaped) && isLineBreak(data[at]) && data[at] != escaped)
                        ++at;
                }
            } else if (c == '"') {
                quoted = !quoted;
            } else if (c == ';') {
                if (at == line.start + 1) {
                    while (at < data.size() && !isLineBreak(data[at]))
                        ++at;
                    line = Line {};
                    line.start = at;
                    break;
                }
                if (!quoted) {
                    --at;
                    break;
                }
            }
        }
        line.end = at;
        if (line.end > line.start)
            lines.push_back(line);
    }
    return lines;
}

// A value's elements as Qt reads them: escapes resolved (an unknown one
// dropped, a backslash before a line break continuing the line), quotes
// removed, unquoted commas splitting a list, and blanks trimmed around them
// but for those an escape or quotes made.
QStringList elementsOf(QByteArrayView value)
{
    QStringList elements;
    QString current;
    bool quoted = false;
    bool currentQuoted = false;
    bool list = false;
    qsizetype kept = 0; // trailing blanks before this stay
    QStringDecoder utf8(QStringDecoder::Utf8);
    qsizetype at = 0;
    const auto skipBlanks = [&] {
        while (at < value.size() && (value[at] == ' ' || value[at] == '\t'))
            ++at;
    };
    const auto finish = [&] {
        if (!currentQuoted) {
            while (current.size() > kept && (current.back() == u' ' || current.back() == u'\t'))
                current.chop(1);
        }
        elements.append(current);
        current.clear();
        currentQuoted = false;
        kept = 0;
    };
    skipBlanks();
    while (at < value.size()) {
        const char c = value[at];
        if (c == '\\') {
            ++at;
            if (at >= value.size())
                break;
            const char escape = value[at++];
            const auto digits = [&](int base, char16_t first) {
                char16_t code = first;
                while (at < value.size()) {
                    const int digit = text::hexDigitValue(value[at]);
                    if (digit < 0 || digit >= base)
                        break;
                    code = char16_t(code * base + digit);
                    ++at;
                }
                current += QChar(code);
            };
            static constexpr char named[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},  {'r', '\r'}, {'t', '\t'},
                                                {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
            bool wasNamed = false;
            for (const auto& pair : named) {
                if (escape == pair[0]) {
                    current += QLatin1Char(pair[1]);
                    wasNamed = true;
                    break;
                }
            }
            if (wasNamed) {
                kept = current.size();
                continue;
            }
            if (escape == 'x' && at < value.size() && text::hexDigitValue(value[at]) >= 0)
                digits(16, 0);
            else if (escape >= '0' && escape <= '7')
                digits(8, char16_t(escape - '0'));
            else if (isLineBreak(escape) && at < value.size() && isLineBreak(value[at]) && value[at] != escape)
                ++at;
            kept = current.size();
        } else if (c == '"') {
            ++at;
            quoted = !quoted;
            currentQuoted = true;
            if (!quoted) {
                skipBlanks();
                kept = current.size();
            }
        } else if (c == ',' && !quoted) {
            ++at;
            list = true;
            finish();
            skipBlanks();
        } else {
            qsizetype end = at + 1;
            while (end < value.size() && value[end] != '\\' && value[end] != '"' && value[end] != ',')
                ++end;
            current += utf8(value.sliced(at, end - at));
            at = end;
        }
    }
    if (list || elements.isEmpty())
        finish();
    return elements;
}

// Whether Qt would deserialise this element as a variant of a type that is
// not read at a fixed size: it reads "@Variant(…)" and "@DateTime(…)" alike.
bool isUnsafe(const QString& element)
{
    if (!element.endsWith(u')'))
        return false;
    qsizetype offset = 0;
    if (element.startsWith(QLatin1StringView("@Variant(")))
        offset = 9;
    else if (element.startsWith(QLatin1StringView("@DateTime(")))
        offset = 10;
    else
        return false;
    const QByteArray bytes = element.sliced(offset).toLatin1();
    if (bytes.size() < 4)
        return true;
    quint32 type = 0;
    for (int i = 0; i < 4; ++i)
        type = type << 8 | uchar(bytes[i]);
    switch (type) {
    case QMetaType::Bool: case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float:
        return false;
    default:
        return true;
    }
}

bool isUnsafe(QByteArrayView data, const Line& line)
{
    if (line.equals < 0 || data[line.start] == '[')
        return false;
    for (const QString& element : elementsOf(data.sliced(line.equals + 1, line.end - line.equals - 1))) {
        if (isUnsafe(element))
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
    // Neither an '@' nor an escape that could make one: nothing to read.
    if (!content.contains('@') && !content.contains('\\'))
        return;
    QByteArray kept;
    qsizetype copied = 0;
    for (const Line& line : linesOf(content)) {
        if (!isUnsafe(content, line))
            continue;
        kept += QByteArrayView(content).sliced(copied, line.start - copied);
        copied = line.end;
    }
    if (copied == 0)
        return;
    kept += QByteArrayView(content).sliced(copied);
    files::writeAtomically(filePath, kept);
}

} // namespace nimbrel
