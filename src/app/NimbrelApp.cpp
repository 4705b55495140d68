#include "app/NimbrelApp.h"

#include "app/ApplicationAdaptor.h"
#include "app/BusNames.h"
#include "app/PhoneActionsAdaptor.h"
#include "app/SendToPhoneService.h"
#include "app/ShellLog.h"
#include "model/TransportPreference.h"
#include "platform/linux/LogindSleepMonitor.h"
#include "platform/linux/NetlinkPathMonitor.h"
#include "ui/main-window/MainWindow.h"

#include <QApplication>
#include <QMessageBox>

namespace nimbrel {

NimbrelApp::NimbrelApp(Setup setup, QObject* parent)
    : QObject(parent)
    , setup_(std::move(setup))
    , observedSettings_(setup_.settings)
    , line_(setup_.clock, setup_.settings, setup_.folders)
    , lifecycle_(std::make_unique<LogindSleepMonitor>(), std::make_unique<NetlinkPathMonitor>(setup_.clock))
    , banners_(setup_.bus, QStringLiteral("Nimbrel"), bus_names::service)
    , notifier_(banners_, setup_.settings)
    , hub_(ConnectionService::Collaborators {
          .transport = line_.transport(),
          .clock = setup_.clock,
          .settings = setup_.settings,
          .folders = setup_.folders,
          .knownSenderDirectory = ensureAppFolder(setup_.folders.data, QStringLiteral("KnownSenders")),
          .lifecycle = &lifecycle_,
          .notifier = &notifier_,
          .clipboard = &clipboard_,
          .urlOpener = &urlOpener_,
          .isDemoTransport = line_.isDemo(),
      })
    , clipboardSender_(clipboard_, hub_, setup_.settings)
    , portal_(setup_.bus)
    , system_(&portal_)
    , appearance_(observedSettings_, system_)
    , theme_(appearance_)
    , tint_(theme_)
    , tray_(setup_.bus)
    , shell_(tray_, Shell::Actions {
          .makeMainWindow = [this] { return makeMainWindow(); },
          .relaunch = [this] { relaunch_.start(); },
          .quit = [] { QCoreApplication::quit(); },
      })
    , relaunch_(setup_.clock, Relaunch::Actions {
          .startNewInstance = setup_.startNewInstance,
          .quit = [] { QCoreApplication::quit(); },
          .tellNotRestarted = [this] { tellNotRestarted(); },
      })
    , actions_([this] { return &hub_; }, setup_.clock, *this)
    , desktopRepair_(setup_.clock)
{
    QApplication::setQuitOnLastWindowClosed(false);
}

NimbrelApp::~NimbrelApp() = default;

MainWindow* NimbrelApp::makeMainWindow()
{
    mainWindow_ = std::make_unique<MainWindow>(MainWindow::Collaborators {
        .hub = hub_,
        .shell = shell_,
        .settings = observedSettings_,
        .appearance = appearance_,
    });
    mainWindow_->setWindowTitle(QStringLiteral("Nimbrel"));
    return mainWindow_.get();
}

void NimbrelApp::launch(bool showWindow, const IncomingArguments& arguments)
{
    hub_.activate();
    new PhoneActionsAdaptor(&busFace_, actions_, setup_.bus);
    new SendToPhoneService(&busFace_, setup_.bus, [this] { return &hub_; });
    new ApplicationAdaptor(&busFace_, setup_.bus, ApplicationAdaptor::Handlers {
        .activate = [this] { shell_.raiseMainWindow(); },
        .open = [this](const IncomingArguments& handed) { open(handed); },
        .action = [this](const QString& name, const QVariantList& parameters) {
            return activateAction(name, parameters);
        },
    });
    if (setup_.bus.isConnected() && !setup_.bus.registerObject(bus_names::path, &busFace_, QDBusConnection::ExportAdaptors))
        qCWarning(logShell) << "could not put the program's object on the bus";
    if (showWindow)
        shell_.raiseMainWindow();
    open(arguments);
}

void NimbrelApp::open(const IncomingArguments& arguments)
{
    if (!arguments.files.isEmpty())
        hub_.sendFiles(arguments.files);
    for (const QString& url : arguments.urls) {
        qCDebug(logShell) << "incoming URL, scheme" << url.section(u':', 0, 0).toLower() << "size" << url.size();
        shell_.mainWindow().openIncomingUrl(url);
        shell_.raiseMainWindow();
    }
}

bool NimbrelApp::activateAction(const QString& name, const QVariantList& parameters)
{
    const QString parameter = parameters.size() == 1 ? parameters.first().toString() : QString();
    if (name == u"show-section") {
        const std::optional<AppSection> section = fromRawText<AppSection>(parameter);
        if (!section)
            return false;
        shell_.showSection(*section);
    } else if (name == u"settings" && parameters.isEmpty()) {
        shell_.openSettings();
    } else if (name == u"quit" && parameters.isEmpty()) {
        shell_.quit();
    } else if (name == u"relaunch" && parameters.size() == 1) {
        setup_.settings.setText(transportPreferenceKey, parameter);
        shell_.relaunch();
    } else {
        return false;
    }
    return true;
}

void NimbrelApp::tellNotRestarted()
{
    auto* box = new QMessageBox(QMessageBox::Warning, tr("Nimbrel couldn't restart"),
                                tr("Nimbrel couldn't restart"), QMessageBox::Ok);
    box->setInformativeText(tr("Your change takes effect the next time Nimbrel starts."));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("notRestarted"));
    box->show();
}

} // namespace nimbrel
