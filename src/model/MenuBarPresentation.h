#pragma once

#include "model/MenuBarIconStyle.h"

#include <QString>

#include <optional>

// Everything the tray icon shows, from a few facts the hub gathers.
namespace nimbrel::MenuBarPresentation {

struct Label {
    QString symbolName; // an icon-set symbol, or one of the app's images when isCustomSymbol
    QString statusText; // the headline: the phone's name, or "No phone paired"
    std::optional<QString> detailText;
    std::optional<QString> badgeText;
    QString accessibilityLabel; // also the tool tip
    QString menuStatusLine;
    bool isOnline = false;       // paired and reachable
    bool isCustomSymbol = false;
    bool isRinging = false;      // a call rings on the reachable phone

    friend bool operator==(const Label&, const Label&) = default;
};

Label label(bool paired, bool online, const std::optional<QString>& deviceName, qint64 unreadCount, bool ringing,
            MenuBarIconStyle style);

// Nothing below 1, the count up to 99, then "99+".
std::optional<QString> badgeText(qint64 count);

} // namespace nimbrel::MenuBarPresentation
