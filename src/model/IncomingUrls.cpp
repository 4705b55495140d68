/*
 * Picks shares, SMS links and telephone links apart by scanning views of the raw text. Each parser
 * checks the length, then the scheme, then cuts out its parts, and decodes percent sequences only
 * after cutting, so an encoded separator stays part of the value. Shares use the strict decoder
 * and are refused on a bad sequence, while SMS and telephone links use the lenient one and keep
 * the text as it came.
 */
#include "model/IncomingUrls.h"

#include "base/Text.h"

#include <QStringDecoder>

namespace nimbrel::incoming_urls {

namespace {

// Collects raw bytes first and decodes them as UTF-8 together, since one character may span
// several sequences: "%C3%A9" becomes the bytes C3 and A9, then a single "é". Gives nothing for a
// malformed sequence or invalid UTF-8.
std::optional<QString> strictlyDecoded(QStringView text)
{
    if (!text.contains(u'%'))
        return text.toString();
    const QByteArray encoded = text.toUtf8();
    QByteArray bytes;
    bytes.reserve(encoded.size());
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            bytes.append(encoded[i]);
            continue;
        }
        // A sequence cut off by the end of the text, such as "%4", yields -1 here and is refused
        // like a non-hex digit, without reading past the end.
        const int high = i + 2 < encoded.size() ? nimbrel::text::hexDigitValue(encoded[i + 1]) : -1;
        const int low = i + 2 < encoded.size() ? nimbrel::text::hexDigitValue(encoded[i + 2]) : -1;
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.append(char(high * 16 + low));
        i += 2;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return decoded;
}

// The text before the first ":", when there is one.
std::optional<QStringView> schemeOf(QStringView raw)
{
    const qsizetype colon = raw.indexOf(u':');
    // Zero is refused too, so a text that starts with ":" has no scheme.
    if (colon <= 0)
        return std::nullopt;
    return raw.left(colon);
}

// After the scheme's ":" and any run of "/".
QStringView afterScheme(QStringView raw)
{
    QStringView rest = raw.mid(raw.indexOf(u':') + 1);
    while (rest.startsWith(u'/'))
        rest = rest.mid(1);
    return rest;
}

bool lowerCasedIn(QStringView scheme, std::initializer_list<QLatin1String> names)
{
    for (QLatin1String name : names) {
        if (scheme.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

std::optional<QString> nonEmpty(QString text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

QString percentDecoded(QStringView text)
{
    return strictlyDecoded(text).value_or(text.toString());
}

std::optional<QString> parseShare(QStringView raw)
{
    if (raw.size() > maximumLength)
        return std::nullopt;
    const auto scheme = schemeOf(raw);
    if (!scheme || *scheme != u"nimbrel")
        return std::nullopt;
    const QStringView rest = raw.mid(scheme->size() + 1);
    if (!rest.startsWith(u"//"))
        return std::nullopt; // no host
    qsizetype authorityEnd = 2;
    while (authorityEnd < rest.size() && !QStringView(u"/?#").contains(rest[authorityEnd]))
        ++authorityEnd;
    QStringView host = rest.mid(2, authorityEnd - 2);
    // Drops any user part and then any port, so "user@share:80" leaves "share". Without an "@",
    // lastIndexOf gives -1 and the view starts at 0, unchanged.
    host = host.mid(host.lastIndexOf(u'@') + 1);
    if (const qsizetype port = host.indexOf(u':'); port >= 0)
        host = host.left(port);
    if (host != u"share")
        return std::nullopt;

    const qsizetype mark = rest.indexOf(u'?', authorityEnd);
    if (mark < 0)
        return std::nullopt;
    QStringView query = rest.mid(mark + 1);
    // Without a "#", indexOf gives -1, and left(-1) returns the whole view.
    query = query.left(query.indexOf(u'#'));

    struct Item {
        QString name;
        std::optional<QString> value; // none without "="
    };
    QList<Item> items;
    for (QStringView piece : query.split(u'&')) {
        const qsizetype equals = piece.indexOf(u'=');
        // Names and values are decoded after the split at "&" and "=". One bad sequence in any
        // item refuses the whole link, even if that item would not be used.
        const auto name = strictlyDecoded(equals < 0 ? piece : piece.left(equals));
        if (!name)
            return std::nullopt;
        std::optional<QString> value;
        if (equals >= 0) {
            value = strictlyDecoded(piece.mid(equals + 1));
            if (!value)
                return std::nullopt;
        }
        items.append({*name, value});
    }
    const auto first = [&](QLatin1String name) -> const Item* {
        for (const Item& item : items) {
            if (item.name == name)
                return &item;
        }
        return nullptr;
    };
    // The first item of a name counts. A bare "url" has no value and gives way to "text", but
    // "url=" has an empty one and is chosen, so "?url=&text=hi" gives nothing.
    const Item* chosen = first(QLatin1String("url"));
    if (!chosen || !chosen->value)
        chosen = first(QLatin1String("text"));
    if (!chosen || !chosen->value)
        return std::nullopt;
    return nonEmpty(text::trimmed(*chosen->value));
}

std::optional<SmsLink> parseSms(QStringView raw)
{
    if (raw.size() > maximumLength)
        return std::nullopt;
    const auto scheme = schemeOf(raw);
    if (!scheme || !lowerCasedIn(*scheme, {QLatin1String("sms"), QLatin1String("smsto")}))
        return std::nullopt;
    const QStringView rest = afterScheme(raw);
    // A "&" starts the query only where there is no "?", so "sms:123&body=hi" is read like
    // "sms:123?body=hi".
    qsizetype split = rest.indexOf(u'?');
    if (split < 0)
        split = rest.indexOf(u'&');
    QStringView address = split < 0 ? rest : rest.left(split);
    const QStringView query = split < 0 ? QStringView() : rest.mid(split + 1);

    QStringView body;
    // Only smsto may carry its body after a second colon: "smsto:123:hi" gives the recipient "123"
    // and the body "hi".
    if (scheme->compare(QLatin1String("smsto"), Qt::CaseInsensitive) == 0) {
        if (const qsizetype colon = address.indexOf(u':'); colon >= 0) {
            body = address.mid(colon + 1);
            address = address.left(colon);
        }
    }
    QStringView recipient = address;
    qsizetype start = 0;
    // Finds the first non-empty recipient and ignores the rest. The loop runs one step past the
    // end so that the end closes the last piece. For ",123;456", index 0 moves start to 1, and
    // index 4 ends the piece "123".
    for (qsizetype i = 0; i <= address.size(); ++i) {
        if (i < address.size() && address[i] != u',' && address[i] != u';')
            continue;
        if (i > start) {
            recipient = address.mid(start, i - start);
            break;
        }
        start = i + 1;
    }
    const QString decodedRecipient = text::trimmed(percentDecoded(recipient));
    if (decodedRecipient.isEmpty())
        return std::nullopt;
    // The last body item wins and replaces one taken from the smsto address.
    for (QStringView item : query.split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype equals = item.indexOf(u'=');
        if (equals >= 0 && item.left(equals).compare(QLatin1String("body"), Qt::CaseInsensitive) == 0)
            body = item.mid(equals + 1);
    }
    return SmsLink {decodedRecipient, text::trimmed(percentDecoded(body))};
}

std::optional<QString> parseTel(QStringView raw)
{
    if (raw.size() > maximumLength)
        return std::nullopt;
    const auto scheme = schemeOf(raw);
    if (!scheme || !lowerCasedIn(*scheme, {QLatin1String("tel"), QLatin1String("telprompt")}))
        return std::nullopt;
    QStringView number = afterScheme(raw);
    // Cuts at the first separator before decoding, so "tel:123;ext=4" gives "123" while an encoded
    // "%3B" stays in the number.
    for (qsizetype i = 0; i < number.size(); ++i) {
        if (number[i] == u';' || number[i] == u',' || number[i] == u'?') {
            number = number.left(i);
            break;
        }
    }
    return nonEmpty(text::trimmed(percentDecoded(number)));
}

} // namespace nimbrel::incoming_urls
