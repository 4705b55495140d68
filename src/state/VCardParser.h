#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace nimbrel {

// What the phone state takes from one contact card.
struct ParsedVCard {
    std::optional<QString> name; // FN, else a name made from N
    QStringList numbers;         // TEL values in card order, trimmed, none empty
    std::optional<QByteArray> photo; // the first usable PHOTO or LOGO, 1 byte to 256 KiB

    friend bool operator==(const ParsedVCard&, const ParsedVCard&) = default;
};

// Reads a vCard 2.1, 3.0 or 4.0 as phones write them. Never fails: whatever
// cannot be read is skipped. Several cards in one text read as one.
ParsedVCard parseVCard(const QString& text);

// The logical lines: CR LF or LF line ends; lines beginning with a space or
// tab continue the previous one; a quoted-printable line also continues
// after a soft break (a final "=").
QStringList unfoldVCardLines(const QString& text);

// "=XX" escapes to bytes, read as UTF-8; malformed escapes stay as they are.
QString decodeQuotedPrintable(QStringView text);
// `parameters` are upper case, as they come from the card.
QString decodeIfQuotedPrintable(const QString& value, const QStringList& parameters);

// "Family;Given;..." as "Given Family", leaving out an empty part.
QString nameFromVCardN(const QString& value);

bool isBase64Encoding(const QStringList& parameters);

// Picture bytes of a base64-flagged value or a base64 "data:image/" address;
// nothing for links and anything else.
std::optional<QByteArray> vCardPhotoData(const QString& value, const QStringList& parameters);

} // namespace nimbrel
