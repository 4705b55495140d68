#pragma once

#include "base/RawText.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>

namespace nimbrel {

class Clock;

// What a clipboard text looks like.
enum class ClipboardKind { text, link, phoneNumber, email };

inline constexpr std::array<ClipboardKind, 4> allClipboardKinds {
    ClipboardKind::text, ClipboardKind::link, ClipboardKind::phoneNumber, ClipboardKind::email};

template <> QString rawText<ClipboardKind>(ClipboardKind kind);
template <> std::optional<ClipboardKind> fromRawText<ClipboardKind>(QStringView text);

// Links before e-mail addresses before phone numbers; anything else is text.
ClipboardKind classifyClipboardText(QStringView text);

// One entry of the phone's clipboard history.
struct ClipboardItem {
    QString id;       // "clip-" + receivedAt in whole milliseconds since 1970
    QString content;  // exactly as the phone sent it
    ClipboardKind kind = ClipboardKind::text;
    QDateTime receivedAt;
    bool isLivePush = false; // false for the clipboard as it stood when the link came up

    friend bool operator==(const ClipboardItem&, const ClipboardItem&) = default;

    // The content on one line, at most 80 characters plus "…".
    QString preview() const { return oneLine(80); }
    // The content on one line, at most `limit` characters plus "…".
    QString oneLine(qsizetype limit) const;

    // The demo phone's six items, dated relative to the moment they are first asked for.
    static const QList<ClipboardItem>& demoHistory(const Clock& clock);
};

} // namespace nimbrel
