#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The desktop's own page of notification settings, where it has one: the
// program that opens it, found on PATH, by the desktop the session names.
namespace nimbrel::desktop_notification_settings {

struct Command {
    QString program; // its full path
    QStringList arguments;
    friend bool operator==(const Command&, const Command&) = default;
};

// For a session whose XDG_CURRENT_DESKTOP is `currentDesktops` (names
// separated by colons, the first known one counts); none where the desktop
// has no such page or its program is not installed.
std::optional<Command> commandFor(const QString& currentDesktops);
std::optional<Command> forThisSession();

// Starts it apart from this program; false when there is none or it did not start.
bool open();

} // namespace nimbrel::desktop_notification_settings
