#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace nimbrel {

// Text to share with the phone, classified as a link or as plain text.
struct ShareTarget {
    enum class Kind {
        url,  // always with a scheme: as typed, or "https://" before a "www." address
        text, // trimmed
    };

    Kind kind = Kind::text;
    QString content;

    friend bool operator==(const ShareTarget&, const ShareTarget&) = default;

    // Nothing when the text is empty once trimmed: there is nothing to send.
    static std::optional<ShareTarget> classifying(QStringView text);

    // The link that the whole text is, or nothing: "scheme://..." with a
    // scheme of letters, numbers, "+", "-" and "." that begins with a letter,
    // or "www." and more, given "https://". Any white space makes it text.
    static std::optional<QString> linkString(QStringView text);
};

} // namespace nimbrel
