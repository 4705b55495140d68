/*
 * Reads contact cards into a name, phone numbers and a picture. parseVCard first joins folded
 * lines, then splits each at its first colon into an upper-cased property with parameters and a
 * value left in its own case; the helpers rely on that upper case, as they compare parameters
 * exactly. Names go through quoted-printable decoding and pictures through base64 where the
 * parameters call for it. Lines or values that yield nothing usable are passed over, and the rest
 * of the card still counts.
 */
#include "state/VCardParser.h"

#include "base/Base64.h"

namespace nimbrel {

namespace {

// Measured on the decoded bytes: 262144 are accepted, one more is not.
constexpr qsizetype photoLimit = 256 * 1024;

bool isSpaceOrTab(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool beginsWithSpaceOrTab(const QString& line)
{
    return !line.isEmpty() && isSpaceOrTab(line.front());
}

// Cards trim only spaces and tabs, whatever else the value holds.
QString trimmedOfSpacesAndTabs(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isSpaceOrTab(text[start]))
        ++start;
    while (end > start && isSpaceOrTab(text[end - 1]))
        --end;
    return text.sliced(start, end - start).toString();
}

bool isQuotedPrintableLine(const QString& line)
{
    // Only the part before the first colon counts, so the same words inside a value do not make a
    // line quoted-printable.
    const qsizetype colon = line.indexOf(u':');
    return colon >= 0 && line.first(colon).toUpper().contains(u"QUOTED-PRINTABLE");
}

int hexValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    return -1;
}

std::optional<QByteArray> decodedBase64(QStringView text)
{
    // Characters outside Latin-1 become "?", which the decoder skips like any other stray.
    return base64::decodeSkippingUnknown(text.toLatin1());
}

} // namespace

QStringList unfoldVCardLines(const QString& text)
{
    QString unified = text;
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList physical = unified.split(u'\n');

    QStringList logical;
    qsizetype next = 0;
    while (next < physical.size()) {
        QString line = physical[next++];
        // A final "=" is a soft break only on quoted-printable lines. On others it can be base64
        // padding, and joining there would swallow the next property.
        if (!isQuotedPrintableLine(line)) {
            // Exactly one leading blank is dropped: "NOTE:ab" followed by a line of two spaces and
            // "cd" gives "NOTE:ab cd".
            while (next < physical.size() && beginsWithSpaceOrTab(physical[next]))
                line += QStringView(physical[next++]).sliced(1);
        } else {
            while (next < physical.size()) {
                // So "N;QUOTED-PRINTABLE:=41=" followed by "=42" becomes one line whose value
                // decodes to "AB". A final "=" with no line after it stays in place.
                if (line.endsWith(u'=')) {
                    line.chop(1);
                    const QString& continuation = physical[next++];
                    line += beginsWithSpaceOrTab(continuation) ? QStringView(continuation).sliced(1)
                                                               : QStringView(continuation);
                } else if (beginsWithSpaceOrTab(physical[next])) {
                    line += QStringView(physical[next++]).sliced(1);
                } else {
                    break;
                }
            }
        }
        logical.append(line);
    }
    return logical;
}

QString decodeQuotedPrintable(QStringView text)
{
    // Bytes are collected first and read as UTF-8 at the end, because one character can span
    // several escapes: "=C3=A9" is two bytes but the single letter "é".
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == u'=' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            bytes.append(char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 3;
            continue;
        }
        // Plain text up to the next "=" keeps its own UTF-8 bytes (a "=" that
        // starts no escape is plain too).
        qsizetype end = text.indexOf(u'=', i + 1);
        if (end < 0)
            end = text.size();
        bytes.append(text.sliced(i, end - i).toUtf8());
        i = end;
    }
    return QString::fromUtf8(bytes);
}

QString decodeIfQuotedPrintable(const QString& value, const QStringList& parameters)
{
    const bool quotedPrintable = parameters.contains(u"ENCODING=QUOTED-PRINTABLE") || parameters.contains(u"QUOTED-PRINTABLE");
    return quotedPrintable ? decodeQuotedPrintable(value) : value;
}

QString nameFromVCardN(const QString& value)
{
    const QStringList fields = value.split(u';');
    // value() gives an empty string for a missing field, so "Doe" alone yields "Doe", while
    // "Doe;Jane" yields "Jane Doe".
    const QString family = trimmedOfSpacesAndTabs(fields.value(0));
    const QString given = trimmedOfSpacesAndTabs(fields.value(1));
    if (given.isEmpty() || family.isEmpty())
        return given + family;
    return given + u' ' + family;
}

bool isBase64Encoding(const QStringList& parameters)
{
    return parameters.contains(u"ENCODING=BASE64") || parameters.contains(u"ENCODING=B")
        || parameters.contains(u"BASE64");
}

std::optional<QByteArray> vCardPhotoData(const QString& value, const QStringList& parameters)
{
    if (isBase64Encoding(parameters))
        return decodedBase64(value);
    // Only the start is lower-cased: a picture's value can run to megabytes.
    if (!value.first(std::min<qsizetype>(value.size(), 32)).toLower().startsWith(u"data:image/"))
        return std::nullopt;
    const qsizetype comma = value.indexOf(u',');
    if (comma < 0)
        return std::nullopt;
    // For "data:image/png;base64,QUJD" the parts are "data:image/png" and "base64", and "QUJD" is
    // decoded. Without the "base64" part nothing is returned.
    const QStringList header = value.first(comma).toLower().split(u';', Qt::SkipEmptyParts);
    if (!header.contains(u"base64"))
        return std::nullopt;
    return decodedBase64(QStringView(value).sliced(comma + 1));
}

ParsedVCard parseVCard(const QString& text)
{
    std::optional<QString> fullName;
    std::optional<QString> structuredName;
    ParsedVCard card;
    for (const QString& line : unfoldVCardLines(text)) {
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0)
            continue;
        QStringList parameters = line.first(colon).toUpper().split(u';', Qt::SkipEmptyParts);
        // A line such as ":x" leaves no parts, and takeFirst needs at least one.
        if (parameters.isEmpty())
            continue;
        const QString property = parameters.takeFirst();
        const QString value = line.sliced(colon + 1);

        // A later non-empty FN replaces an earlier one, whereas for N the first non-empty name is
        // kept.
        if (property == u"FN") {
            QString name = trimmedOfSpacesAndTabs(decodeIfQuotedPrintable(value, parameters));
            if (!name.isEmpty())
                fullName = std::move(name);
        } else if (property == u"N") {
            if (structuredName)
                continue;
            QString name = nameFromVCardN(decodeIfQuotedPrintable(value, parameters));
            if (!name.isEmpty())
                structuredName = std::move(name);
        } else if (property == u"TEL") {
            QString number = trimmedOfSpacesAndTabs(value);
            if (!number.isEmpty())
                card.numbers.append(std::move(number));
        } else if (property == u"PHOTO" || property == u"LOGO") {
            if (card.photo)
                continue;
            auto bytes = vCardPhotoData(value, parameters);
            // An empty, undecodable or oversized picture leaves card.photo unset, so a later PHOTO
            // or LOGO still gets its turn.
            if (bytes && !bytes->isEmpty() && bytes->size() <= photoLimit)
                card.photo = std::move(bytes);
        }
    }
    card.name = fullName ? fullName : structuredName;
    return card;
}

} // namespace nimbrel
