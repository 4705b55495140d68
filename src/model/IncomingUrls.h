#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The URLs other programs hand us: a share ("nimbrel://share?url=…" or
// "?text=…"), an SMS link (sms:, smsto:) and a telephone link (tel:,
// telprompt:). Each parser reads the raw text as it arrived: a URL class
// would lower-case the scheme and host and lose the difference between
// "url" and "url=". Every result is trimmed and never empty.
namespace nimbrel::incoming_urls {

// Longer texts are refused before they are read.
inline constexpr qsizetype maximumLength = 64 * 1024;

struct SmsLink {
    QString recipient;
    QString body; // may be empty
    friend bool operator==(const SmsLink&, const SmsLink&) = default;
};

std::optional<QString> parseShare(QStringView raw);
std::optional<SmsLink> parseSms(QStringView raw);
std::optional<QString> parseTel(QStringView raw);

// %XX sequences as UTF-8; the text unchanged when a sequence is malformed or
// the bytes are not UTF-8. A "+" stays a "+".
QString percentDecoded(QStringView text);

} // namespace nimbrel::incoming_urls
