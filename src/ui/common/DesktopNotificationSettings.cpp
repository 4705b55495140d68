/*
 * Maps the desktop names of a session to the command that opens its notification settings, then
 * launches it. Only a program that is really installed makes a command.
 */
#include "ui/common/DesktopNotificationSettings.h"

#include <QProcess>
#include <QStandardPaths>

#include <array>

namespace nimbrel::desktop_notification_settings {

namespace {
struct Page {
    const char* desktop;
    const char* program;
    const char* argument; // none when null
};
constexpr std::array pages {
    Page {"GNOME", "gnome-control-center", "notifications"},
    Page {"KDE", "systemsettings", "kcm_notifications"},
    Page {"XFCE", "xfce4-notifyd-config", nullptr},
};
} // namespace

std::optional<Command> commandFor(const QString& currentDesktops)
{
    // The session's order decides, not the table's. With "ubuntu:GNOME" the first name matches no
    // page and the second gives gnome-control-center with the argument "notifications".
    for (const QString& desktop : currentDesktops.split(u':', Qt::SkipEmptyParts)) {
        for (const Page& page : pages) {
            if (desktop.compare(QLatin1StringView(page.desktop), Qt::CaseInsensitive) != 0)
                continue;
            const QString program = QStandardPaths::findExecutable(QString::fromLatin1(page.program));
            // A known desktop without its program ends the search; names after it are not tried.
            if (program.isEmpty())
                return std::nullopt;
            Command command {program, {}};
            if (page.argument)
                command.arguments.append(QString::fromLatin1(page.argument));
            return command;
        }
    }
    return std::nullopt;
}

std::optional<Command> forThisSession()
{
    return commandFor(qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
}

bool open()
{
    const std::optional<Command> command = forThisSession();
    return command && QProcess::startDetached(command->program, command->arguments);
}

} // namespace nimbrel::desktop_notification_settings
