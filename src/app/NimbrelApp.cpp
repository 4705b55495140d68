/*
 * Builds the program's long-lived parts, wires them to each other and starts them. The constructor
 * only connects: windows are made later, when the shell calls the factories it was given, and
 * launch starts the updater, the hub, the tray and the network in an order that favours the
 * window's first picture. What comes from outside enters through open, for files and URLs, and
 * activateAction, for named actions. The parts hold references to one another, so the order in
 * which the class declares them matters both at the start and at the end.
 */
#include "app/NimbrelApp.h"

#include "app/NetworkModule.h"
#include "app/WindowFrameMemory.h"
#include "base/Log.h"
#include "model/BusNames.h"
#include "model/TransportPreference.h"
#include "platform/linux/DesktopGlobalShortcut.h"
#include "platform/linux/LogindSleepMonitor.h"
#include "platform/linux/NetlinkPathMonitor.h"
#include "platform/linux/QtXcbConnection.h"
#include "ui/kit/AlertCard.h"
#include "ui/kit/FirstPicture.h"
#include "ui/main-window/MainWindow.h"
#include "ui/menubar/MenuBarController.h"
#include "ui/settings/SettingsWindow.h"

#include "ui/common/MailHandler.h"
#include "ui/files/PhotoDragFile.h"

#include <QApplication>
#include <QDesktopServices>
#include <QInputDialog>
#include <QStandardPaths>

namespace nimbrel {

// Members are initialised in the order the class declares them, whatever the order of this list,
// and many take a reference to an earlier one: hub_ needs line_, notifier_ and clipboard_, and
// theme_ needs appearance_. Keep a new member below what it uses. The argument is moved from at
// the first step, so the rest reads setup_. Lambdas that capture this may name later members, such
// as updater_ in the shell's actions, as long as they are not called before construction ends.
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
          .demoPhotos = line_.demoFolder(),
      })
    , clipboardSender_(clipboard_, hub_, setup_.settings)
    , portal_(setup_.bus)
    , system_(&portal_)
    , appearance_(observedSettings_, system_)
    , theme_(appearance_)
    , tint_(theme_)
    , loginItem_(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart"),
                 QStringLiteral("com.tolvane.Nimbrel"), {QCoreApplication::applicationFilePath()})
    , networkPaths_(setup_.clock)
    , shell_(Shell::Actions {
          .makeMainWindow = [this] { return makeMainWindow(); },
          .makeSettingsWindow = [this] { return makeSettingsWindow(); },
          .relaunch = [this] { relaunch_.start(); },
          .quit = [] { QCoreApplication::quit(); },
          .openPage = [this](const QUrl& page) { urlOpener_.open(page); },
          .checkForUpdates = [this] { updater_.checkForUpdates(); },
          .canCheckForUpdates = [this] { return updater_.canCheckForUpdates(); },
      }, loginItem_, &networkPaths_)
    , quitKey_([this] { shell_.quit(); })
    , relaunch_(setup_.clock, Relaunch::Actions {
          // The new instance opens its window where this one stands.
          .startNewInstance = [this] {
              // Without a main window, or with a hidden one, there is no frame worth saving, and
              // the new instance is started straight away.
              if (mainWindowFrame_ && mainWindow_ && mainWindow_->isVisible()) {
                  // What the window manager has already done to the window,
                  // such as a maximise just asked, is taken in before it is saved.
                  QGuiApplication::sync();
                  // Saved before the new process starts, so that it can find the frame when it
                  // makes its own window.
                  mainWindowFrame_->save();
              }
              return setup_.startNewInstance();
          },
          .quit = [] { QCoreApplication::quit(); },
          .tellNotRestarted = [this] { tellNotRestarted(); },
      })
    , desktopRepair_(setup_.clock)
    , updater_(
          DirectUpdater::Config {
              .feed = QUrl(QStringLiteral(NIMBREL_UPDATE_FEED)),
              .publicKey = QByteArray::fromBase64(QByteArrayLiteral(NIMBREL_UPDATE_PUBLIC_KEY)),
              .running = QVersionNumber::fromString(QStringLiteral(NIMBREL_VERSION)),
          },
          setup_.clock, setup_.settings,
          [] {
              // make is null when the module or its entry point is absent; the updater then gets
              // an empty pointer for its source.
              const auto make = networkModuleEntry<MakeUpdateFeedSource>(makeUpdateFeedSourceEntry);
              return std::unique_ptr<UpdateFeedSource>(make ? make() : nullptr);
          })
    , trayHosts_(setup_.bus, qtXcbConnection())
    , docks_(qtXcbConnection())
    , globalShortcut_(makeDesktopGlobalShortcut(setup_.bus))
    , openShortcut_(*globalShortcut_, setup_.settings, [this](quint32 time) { shell_.raiseMainWindowAt(time); })
    , supportPrompt_(SupportMailPrompt::Collaborators {
          .hub = hub_,
          .worker = worker_,
          .mailProgram = [] { return mailHandlerName(); },
          .openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); },
      })
{
    // Qt would otherwise quit when the last window closes, but the program also runs with no
    // window at all, behind the tray icon or after a start by the bus.
    QApplication::setQuitOnLastWindowClosed(false);
    // Where the notification server has no reply field of its own, a banner's
    // Reply action opens this one.
    notifier_.showReplyField = [this](const QString& notificationId) {
        // It has no parent and deletes itself when it closes, whether accepted or cancelled. Each
        // request gets a field of its own.
        auto* field = new QInputDialog;
        field->setWindowTitle(tr("Reply"));
        field->setLabelText(tr("Reply"));
        field->setOkButtonText(tr("Send"));
        field->setAttribute(Qt::WA_DeleteOnClose);
        // Emitted on Send only, so a cancelled field delivers nothing. The id is copied into the
        // lambda, so the text reaches the notification that asked even if others have come since.
        connect(field, &QInputDialog::textValueSelected, this,
                [this, notificationId](const QString& text) { notifier_.deliverReply(notificationId, text); });
        field->show();
    };
    connect(&updater_, &DirectUpdater::updateOffered, this, &NimbrelApp::tellAboutUpdate);
    connect(&updater_, &DirectUpdater::upToDate, this,
            [this] { tell(tr("You're up to date"), tr("Nimbrel %1 is the newest version.").arg(QStringLiteral(NIMBREL_VERSION))); });
    connect(&updater_, &DirectUpdater::checkFailed, this,
            [this] { tell(tr("Couldn't check for updates"), tr("Try again later.")); });
}

// The body runs while the members are still alive. They then go in reverse order of declaration:
// the windows and the tray first, and the shell and the hub they refer to after them.
NimbrelApp::~NimbrelApp()
{
    // Before any part goes: what a part awaits of the phone answers first.
    hub_.shutDown();
}

// The shell calls this through its makeMainWindow action and gets a bare pointer; the window stays
// owned here. A second call would destroy the earlier window.
MainWindow* NimbrelApp::makeMainWindow()
{
    mainWindow_ = std::make_unique<MainWindow>(MainWindow::Collaborators {
        .hub = hub_,
        .shell = shell_,
        .settings = observedSettings_,
        .appearance = appearance_,
        .supportPrompt = &supportPrompt_,
    });
    mainWindow_->setWindowTitle(QStringLiteral("Nimbrel"));
    // Held in a QPointer, which turns null by itself when the object is destroyed; the check
    // before a relaunch relies on that.
    mainWindowFrame_ = new WindowFrameMemory(setup_.settings, *mainWindow_, QStringLiteral("main"));
    return mainWindow_.get();
}

// Owned here like the main window. The parts handed over are declared before settingsWindow_ and
// so outlive it.
SettingsWindow* NimbrelApp::makeSettingsWindow()
{
    settingsWindow_ = std::make_unique<SettingsWindow>(SettingsWindow::Collaborators {
        .hub = hub_,
        .shell = shell_,
        .settings = observedSettings_,
        .appearance = appearance_,
        .system = system_,
        .supportPrompt = &supportPrompt_,
        .updater = &updater_,
        .openShortcut = &openShortcut_,
        .keymap = &keymap_,
    });
    return settingsWindow_.get();
}

// Both branches of launch come here, one of them late. Without a tray menuBar_ stays null, but the
// shortcut is set up all the same.
void NimbrelApp::startTrayAndShortcut()
{
    if (setup_.withTray) {
        menuBar_ = std::make_unique<MenuBarController>(MenuBarController::Collaborators {
            .hub = hub_,
            .settings = observedSettings_,
            .appearance = appearance_,
            .shell = shell_,
            .trayHosts = trayHosts_,
            .docks = &docks_,
        });
        menuBar_->start();
    }
    openShortcut_.setStarted(true);
    openShortcut_.apply();
}

void NimbrelApp::launch(bool showWindow, const IncomingArguments& arguments)
{
    resetSavedWindowFramesOnce(setup_.settings); // before any window exists
    // Nobody waits for this clean-up. The folder is copied into the task, so the task does not
    // reach into setup_ while it runs.
    [[maybe_unused]] auto purging = worker_.run<bool>([cache = setup_.folders.cache] {
        purgeEarlierPhotoDragFiles(cache);
        return true;
    });
    updater_.start();
    networkPaths_.start();
    if (setup_.withTray)
        shell_.setTrayHosts(&trayHosts_);
    // Both branches start the same things. With a window, the tray, the shortcut and the network
    // wait for its first paint, or 500 ms if none comes, and the hub is left to the window's view.
    // With no window there is no view to do that, so the hub is activated here.
    if (showWindow) {
        shell_.raiseMainWindow(); // its view starts the phone just after its first picture
        // Loading the network libraries, making the tray icon and grabbing the
        // shortcut would hold the window's first picture back.
        afterFirstPicture(shell_.mainWindow(), std::chrono::milliseconds(500), [this] {
            startTrayAndShortcut();
            line_.openNetwork();
        });
    } else {
        startTrayAndShortcut();
        hub_.activate();
        line_.openNetwork();
    }
    // With a window this still runs before the postponed start above, which needs the event loop
    // to turn first.
    open(arguments);
}

void NimbrelApp::open(const IncomingArguments& arguments)
{
    if (!arguments.files.isEmpty())
        hub_.sendFiles(arguments.files);
    for (const QString& url : arguments.urls) {
        // Only the scheme and the length are logged, so a number or message text inside the link
        // stays out of the log: SMS:12345 gives "sms" and 9.
        qCDebug(logShell) << "incoming URL, scheme" << url.section(u':', 0, 0).toLower() << "size" << url.size();
        // A URL brings the window forward even after a start without one; files alone do not.
        shell_.mainWindow().openIncomingUrl(url);
        shell_.raiseMainWindow();
    }
}

// Answers false, and changes nothing, for an unknown name, a wrong number of parameters or a
// choice that is neither of the two accepted.
bool NimbrelApp::activateAction(const QString& name, const QVariantList& parameters)
{
    // Only what the program itself does: quitting, and relaunching into or
    // out of the demo. Nothing else on the bus may write the transport.
    if (name == u"quit" && parameters.isEmpty()) {
        shell_.quit();
        return true;
    }
    if (name == u"relaunch" && parameters.size() == 1) {
        const QString choice = parameters.first().toString();
        if (choice != rawText(TransportPreference::demo) && choice != rawText(TransportPreference::kde))
            return false;
        // Written before the relaunch, because the transport is chosen at start: the new instance
        // has to find the choice already stored.
        setup_.settings.setText(transportPreferenceKey, choice);
        shell_.relaunch();
        return true;
    }
    return false;
}

void NimbrelApp::tell(const QString& title, const QString& detail)
{
    presentAlertWindow(theme_, {.title = title, .message = detail, .buttons = {{tr("OK"), Alert::Button::Role::cancel, {}}}});
}

// The message can promise the next start because a choice such as the transport is stored before
// the relaunch is tried.
void NimbrelApp::tellNotRestarted()
{
    tell(tr("Nimbrel couldn't restart"), tr("Your change takes effect the next time Nimbrel starts."));
}

void NimbrelApp::tellAboutUpdate(const UpdateOffer& offer)
{
    // Only the page is opened: the package manager, or the user, installs.
    using Role = Alert::Button::Role;
    // The page is copied into the button's action, since offer is only a reference and the button
    // may be pressed long after this returns. With 1.4 offered to a running 1.3 the message reads
    // "Nimbrel 1.4 is available.  You have 1.3."
    presentAlertWindow(theme_, {.title = tr("A new version of Nimbrel is available"),
                                .message = tr("Nimbrel %1 is available.").arg(offer.version.toString())
                                    + QStringLiteral("  ") + tr("You have %1.").arg(QStringLiteral(NIMBREL_VERSION)),
                                .buttons = {{tr("Open Download Page"), Role::plain,
                                             [this, page = offer.page] { urlOpener_.open(page); }},
                                            {tr("Later"), Role::cancel, {}}}});
}

} // namespace nimbrel
