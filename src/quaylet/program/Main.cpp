/*
 * Runs the program as a single sheet whose outcome becomes the exit status: 0 or 1 from the sheet,
 * 2 for an unknown option. The arguments are settled before the application object exists, so
 * help, version and a refusal need no display. Slow preparation then runs beside the application's
 * start and is waited for further down. What follows is a chain of stack objects built on earlier
 * ones, so the order of declaration is also the order of safe destruction, reversed.
 */
#include "base/ObservedSettings.h"
#include "base/Settings.h"
#include "platform/linux/FontWarmUp.h"
#include "platform/linux/SessionBusAside.h"
#include "quaylet/ShareCommandLine.h"
#include "quaylet/ShareViewController.h"
#include "ui/kit/AppAccentTint.h"
#include "ui/kit/AppearanceModel.h"
#include "ui/kit/DesktopSettingsPortal.h"
#include "ui/kit/KitStyle.h"
#include "ui/kit/SystemAppearance.h"
#include "ui/kit/Theme.h"
#include "ui/kit/WindowBuffer.h"

#include <QApplication>
#include <QScopeGuard>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

#include <cstdio>
#include <memory>

namespace {

// Nimbrel's own settings, for its accent, read where they are; quaylet
// never makes them, so without them it keeps a private scratch copy.
struct AccentSettings {
    // Declared before `settings` so that it is destroyed after it: the scratch folder outlives the
    // object whose file lies inside. Null when the real settings file exists.
    std::unique_ptr<QTemporaryDir> scratch;
    std::unique_ptr<nimbrel::Settings> settings;

    AccentSettings()
    {
        QString path = nimbrel::Settings::defaultFilePath();
        if (!QFileInfo::exists(path)) {
            scratch = std::make_unique<QTemporaryDir>();
            path = scratch->filePath(QStringLiteral("Nimbrel.conf"));
        }
        settings = std::make_unique<nimbrel::Settings>(path);
    }
};

} // namespace

int main(int argc, char** argv)
{
    using namespace nimbrel;
    QStringList given;
    for (int i = 1; i < argc; ++i)
        given.append(QString::fromLocal8Bit(argv[i]));
    // Tells the parser whether standard input is a terminal; a pipe or a redirected file gives
    // false.
    const share_command_line::Parsed parsed = share_command_line::parse(given, ::isatty(STDIN_FILENO) == 1);
    if (std::holds_alternative<share_command_line::Help>(parsed)) {
        std::fputs(qPrintable(share_command_line::usage()), stdout);
        return 0;
    }
    if (std::holds_alternative<share_command_line::Version>(parsed)) {
        std::fputs("quaylet " NIMBREL_VERSION "\n", stdout);
        return 0;
    }
    if (const auto* unknown = std::get_if<share_command_line::UnknownOption>(&parsed)) {
        std::fputs(qPrintable(share_command_line::refusal(unknown->option)), stderr);
        return 2;
    }
    // std::get throws on any other alternative, so a new kind of outcome needs its own branch
    // above this line.
    const ShareRequest request = std::get<ShareRequest>(parsed);

    // The fonts and the bus are readied beside the application, the longest waits before the first picture.
    FontWarmUp fonts;
    std::future<QDBusConnection> sessionBus = connectToSessionBusAside();
    QApplication application(argc, argv);
    fonts.listFonts();
    // Declared after the application, so it runs on return while the application still exists.
    const auto fontsEnd = qScopeGuard([&fonts] { fonts.end(); });
    // The sheet's outcome is the exit status, given when it finishes, not when its window goes.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(QStringLiteral("Quaylet"));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.tolvane.Quaylet"));
    fonts.awaitConfiguration();
    installKitStyle();

    // Waits here if the connection is not ready yet. get() uses the future up, so the result is
    // kept in `bus` for both the portal and the sheet.
    QDBusConnection bus = sessionBus.get();
    AccentSettings stored;
    ObservedSettings settings(*stored.settings);
    DesktopSettingsPortal portal(bus);
    SystemAppearance system(&portal);
    AppearanceModel appearance(settings, system);
    Theme theme(appearance);
    AppAccentTint tint(theme);
    SystemClock clock;

    // Declared last and so destroyed first: it is given references to the theme and the clock,
    // which must outlive it.
    ShareViewController sheet({
        .theme = theme,
        .request = request,
        .folder = QDir::currentPath(),
        .inputDescriptor = request.readsInput ? STDIN_FILENO : -1,
        .bus = bus,
        .clock = clock,
    });
    // Connected before the loop starts, so no outcome is missed; exit() makes exec() below return
    // the status.
    QObject::connect(&sheet, &ShareViewController::finished, &application, [](int status) { QApplication::exit(status); });
    prepareWindowBuffer(sheet);
    sheet.show();
    return QApplication::exec();
}
