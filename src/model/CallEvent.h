#pragma once

#include "base/RawText.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace nimbrel {

class Clock;

// A ringing or missed call, identified in lists by `id`.
struct CallEvent {
    enum class Kind { ringing, missed };

    QString id; // "call-current", or "call-missed-" + a running number
    Kind kind = Kind::ringing;
    std::optional<QString> phoneNumber;
    std::optional<QString> contactName;
    std::optional<QString> thumbnailBase64;
    QDateTime receivedAt;

    friend bool operator==(const CallEvent&, const CallEvent&) = default;

    // The contact's name, else the number, else "Unknown caller".
    QString callerName() const;
};

template <> QString rawText<CallEvent::Kind>(CallEvent::Kind kind);
template <> std::optional<CallEvent::Kind> fromRawText<CallEvent::Kind>(QStringView text);

struct TelephonyState {
    std::optional<CallEvent> currentCall;
    QList<CallEvent> missedCalls;

    friend bool operator==(const TelephonyState&, const TelephonyState&) = default;

    bool isEmpty() const { return !currentCall && missedCalls.isEmpty(); }

    // The demo phone's calls, dated relative to the moment they are first asked for.
    static const TelephonyState& demo(const Clock& clock);
};

} // namespace nimbrel
