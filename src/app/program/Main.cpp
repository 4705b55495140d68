#include "app/BusFace.h"
#include "app/CommandLine.h"
#include "app/EndingSignals.h"
#include "app/HandOver.h"
#include "app/InstanceName.h"
#include "app/NimbrelApp.h"
#include "app/ProgramIcon.h"
#include "app/SignalDisposition.h"
#include "base/Files.h"
#include "base/Settings.h"
#include "platform/linux/FontWarmUp.h"
#include "platform/linux/SessionBusAside.h"
#include "ui/kit/KitAccessibility.h"
#include "ui/kit/KitStyle.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QThreadPool>

#include <malloc.h>

int main(int argc, char** argv)
{
    using namespace nimbrel;
    keepRunningOnBrokenPipes();
    // Large payload buffers stay mapped rather than being handed back and
    // faulted in again for every chunk.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);

    QStringList given;
    for (int i = 1; i < argc; ++i)
        given.append(QString::fromLocal8Bit(argv[i]));
    if (const std::optional<int> answered = answerCommandLine(given))
        return *answered;

    FontWarmUp fonts;
    std::future<QDBusConnection> sessionBus = connectToSessionBusAside();
    std::optional<DisplayFailureGuard> withoutDisplay(std::in_place, given);
    QApplication application(argc, argv);
    withoutDisplay.reset();
    useKitAccessibility(); // before anything reads the program
    const EndingSignals ending([] { QCoreApplication::quit(); });
    fonts.listFonts(); // while the work below uses no font
    const auto fontsEnd = qScopeGuard([&fonts] { fonts.end(); });
    // Pooled threads wait without cost once their work is done; ending each
    // after half a minute idle would wake an idle program for nothing.
    QThreadPool::globalInstance()->setExpiryTimeout(-1);
    QApplication::setApplicationName(QStringLiteral("Nimbrel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.tolvane.Nimbrel"));
    setProgramIcon();
    if (const std::optional<QString> option = leftoverOption(QApplication::arguments().mid(1)))
        return refuseOption(*option);
    LaunchOptions options = parseLaunchOptions(QApplication::arguments().mid(1));
    if (!options.rest.isEmpty()) {
        options.rest = refuseMissingFiles(options.rest, QDir::currentPath());
        if (options.rest.isEmpty())
            return 1;
    }

    QDBusConnection bus = sessionBus.get();
    SystemClock clock;
    BusFace face(bus, clock);
    InstanceName name(bus, face);
    if (name.claim(options.replace) == InstanceName::Claim::taken)
        return handOverToRunningInstance(bus, options, QDir::currentPath());

    Settings settings(Settings::defaultFilePath());
    fonts.awaitConfiguration();
    NimbrelApp nimbrel(NimbrelApp::Setup {
        .clock = clock,
        .settings = settings,
        .folders = AppFolders {files::defaultDataFolder(), files::defaultCacheFolder()},
        .bus = bus,
        .startNewInstance = [] {
            return QProcess::startDetached(QCoreApplication::applicationFilePath(), {QStringLiteral("--replace")});
        },
        .withTray = !options.withoutTray,
    });
    // Menus and tooltips in the kit's look, before any window. Its fonts wait
    // for the font list, which the parts made above need none of.
    installKitStyle();
    face.serve(nimbrel);
    QObject::connect(&name, &InstanceName::lost, &nimbrel, [&nimbrel] { nimbrel.relaunch().nameLost(); });

    IncomingArguments handed = sortIncomingArguments(options.rest, QDir::currentPath());
    if (options.sendToPhone)
        handed.urls.clear();
    nimbrel.launch(!options.byTheBus || !handed.urls.isEmpty(), handed);
    return QApplication::exec();
}
