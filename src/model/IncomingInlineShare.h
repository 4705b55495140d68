#pragma once

#include <QString>
#include <QUrl>
#include <variant>

namespace nimbrel {

namespace incoming_inline_share {
// A web link: http or https, with a host.
struct Link { QUrl url; friend bool operator==(const Link&, const Link&) = default; };
// Any other link the phone shared, trimmed.
struct OtherLink { QString text; friend bool operator==(const OtherLink&, const OtherLink&) = default; };
// Shared text, exactly as it came.
struct Text { QString text; friend bool operator==(const Text&, const Text&) = default; };
} // namespace incoming_inline_share

// A link or a piece of text that the phone shared with this computer.
using IncomingInlineShare = std::variant<incoming_inline_share::Link, incoming_inline_share::OtherLink,
                                         incoming_inline_share::Text>;

} // namespace nimbrel
