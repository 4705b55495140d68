#include "ui/menubar/MenuBarController.h"

#include "base/ObservedSettings.h"
#include "hub/ConnectionService.h"
#include "platform/ScreenDocks.h"
#include "platform/TrayHostPresence.h"
#include "ui/common/ShellRequests.h"
#include "ui/kit/Compositor.h"
#include "ui/kit/ImageCache.h"
#include "ui/kit/PlainText.h"
#include "ui/kit/Theme.h"
#include "ui/menubar/IconLook.h"
#include "ui/menubar/MenuBarLog.h"
#include "ui/menubar/MenuBarPanel.h"
#include "ui/menubar/PanelContent.h"
#include "ui/menubar/TrayIconArt.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QScreen>
#include <QTimer>

namespace nimbrel {

namespace {
const QString iconNoticeDismissedKey = QStringLiteral("menuBarIconOffNoticeDismissed"); // the main window's no-tray strip
}

MenuBarController::MenuBarController(Collaborators collaborators, QObject* parent)
    : QObject(parent)
    , c_(std::move(collaborators))
    , theme_(std::make_unique<Theme>(c_.appearance))
{
    if (!c_.pointer)
        c_.pointer = [] { return QCursor::pos(); };
}

MenuBarController::~MenuBarController()
{
    delete panel_;
}

void MenuBarController::start()
{
    if (started_)
        return;
    started_ = true;
    menu_ = std::make_unique<QMenu>();
    menu_->setAccessibleName(tr("Nimbrel"));
    connect(menu_.get(), &QMenu::aboutToShow, this, [this] {
        closePanel();
        rebuildMenu();
        // A menu the tray host draws itself (a StatusNotifier host's) may never
        // say it closed, and the host shows the item's title in place of an
        // empty tooltip anyway: its tooltip stays.
        menuOpen_ = menu_->platformMenu() == nullptr;
        refreshToolTip();
    });
    connect(menu_.get(), &QMenu::aboutToHide, this, [this] {
        menuOpen_ = false;
        refreshToolTip();
    });
    rebuildMenu();
    connect(&c_.trayHosts, &TrayHostPresence::changed, this, [this](bool present) {
        if (!present)
            return;
        // A tray that comes back holds no icon of ours until we make it again.
        qCInfo(logMenuBar) << "RA: a tray host is there: the icon is made again";
        c_.settings.store().remove(iconNoticeDismissedKey);
        makeIcon();
        prepareSoon();
    });
    makeIcon();
    if (c_.trayHosts.hasTrayHost())
        prepareSoon();
}

void MenuBarController::makeIcon()
{
    delete iconBinding_;
    iconBinding_ = nullptr;
    icon_ = std::make_unique<QSystemTrayIcon>();
    ++iconsMade_;
    icon_->setContextMenu(menu_.get());
    connect(icon_.get(), &QSystemTrayIcon::activated, this, &MenuBarController::onActivated);
    // The icon follows the hub and the chosen style.
    iconBinding_ = bind(icon_.get(), [this] { refreshIcon(); });
    icon_->show();
}

MenuBarPresentation::Label MenuBarController::label() const
{
    return c_.hub.menuBarLabel(observedIconStyle(c_.settings));
}

void MenuBarController::refreshIcon()
{
    const MenuBarPresentation::Label now = label();
    Untracked untracked;
    icon_->setIcon(tray_icon_art::icon(now));
    refreshToolTip();
}

QString MenuBarController::wantedToolTip() const
{
    if (isPanelOpen() || menuOpen_)
        return {};
    Untracked untracked;
    return label().accessibilityLabel;
}

void MenuBarController::refreshToolTip()
{
    if (!icon_)
        return;
    // The host may read it as markup; the phone's name is plain text.
    const QString wanted = wantedToolTip().toHtmlEscaped();
    if (icon_->toolTip() != wanted)
        icon_->setToolTip(wanted);
}

void MenuBarController::rebuildMenu()
{
    menu_->clear();
    Untracked untracked;
    const QString status = label().menuStatusLine;
    if (!status.isEmpty()) {
        menu_->addAction(withLiteralAmpersands(status))->setEnabled(false);
        menu_->addSeparator();
    }
    connect(menu_->addAction(tr("Open Nimbrel")), &QAction::triggered, this, [this] { c_.shell.raiseMainWindow(); });
    QAction* settings = menu_->addAction(tr("Settings\u2026"));
    settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    connect(settings, &QAction::triggered, this, [this] { c_.shell.openSettings(); });
    menu_->addSeparator();
    QAction* quit = menu_->addAction(tr("Quit Nimbrel"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quit, &QAction::triggered, this, [this] { c_.shell.quit(); });
}

void MenuBarController::onActivated(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    // A click soon after another comes as a double click instead of a
    // trigger, yet it is a click of its own: opening after Escape, say.
    case QSystemTrayIcon::Trigger:
    case QSystemTrayIcon::DoubleClick: iconClicked(); break;
    case QSystemTrayIcon::Context: closePanel(); break;
    default: break; // a middle click does nothing
    }
}

void MenuBarController::iconClicked()
{
    if (isPanelOpen()) {
        closePanel();
        return;
    }
    openPanel();
}

bool MenuBarController::isPanelOpen() const
{
    return panel_ && panel_->isVisible();
}

MenuBarPanel& MenuBarController::ensurePanel()
{
    if (panel_)
        return *panel_;
    images_ = std::make_unique<ImageCache>();
    const PanelContext context {*theme_, c_.hub, c_.settings, *images_,
                                [this](PanelSizingEvent event) { refit(event); }};
    auto* content = new PanelContent(context, PanelContent::Actions {
        .openMainWindow = [this] {
            closePanel();
            c_.shell.raiseMainWindow();
        },
        .openSettings = [this] {
            closePanel();
            c_.shell.openSettings();
        },
        .openPairing = [this] {
            closePanel();
            c_.shell.showSection(AppSection::pairing);
        },
        .quit = [this] { c_.shell.quit(); },
    });
    panel_ = new MenuBarPanel(*theme_, c_.hub.clock(), content, compositorActive());
    connect(panel_, &MenuBarPanel::closed, this, [this] { refreshToolTip(); });
    return *panel_;
}

void MenuBarController::openPanel()
{
    MenuBarPanel& panel = ensurePanel();
    placePanel();
    panel.show();
    panel.raise();
    panel.activateWindow();
    refreshToolTip();
}

void MenuBarController::closePanel()
{
    if (isPanelOpen())
        panel_->close();
    refreshToolTip();
}

void MenuBarController::prepareSoon()
{
    if (preparing_)
        return;
    preparing_ = true;
    prepareTimer_ = c_.hub.clock().schedule(prepareDelay, this, [this] {
        // What measuring the tabs reports in passing asks for nothing more.
        if (!isPanelOpen() && !(panel_ && panel_->content()->othersMeasured())) {
            ensurePanel();
            placePanel();
        }
        preparing_ = false;
    });
}

void MenuBarController::refit(const PanelSizingEvent& event)
{
    if (!isPanelOpen()) {
        prepareSoon(); // what it shows changed while closed
        return;
    }
    if (!event.requestsRefit)
        return;
    refitWanted_ = true;
    if (refitQueued_)
        return;
    // However many ask in one turn, the panel is measured and placed once,
    // after the content settled: a timer runs after the turn's layout
    // requests. A placing before it, as the panel opens, meets what was asked.
    refitQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        refitQueued_ = false;
        if (refitWanted_ && isPanelOpen())
            placePanel();
    });
}

void MenuBarController::placePanel()
{
    refitWanted_ = false;
    PanelPlacementInput input;
    if (icon_) {
        const QRect geometry = icon_->geometry();
        if (geometry.isValid())
            input.iconRect = QRectF(geometry);
    }
    // Where the pointer was as the panel opened: a refit while open moves it nowhere.
    if (!isPanelOpen())
        openedAt_ = QPointF(c_.pointer());
    input.pointer = openedAt_;
    qreal ratio = 1;
    for (QScreen* screen : QGuiApplication::screens()) {
        input.screens.append(QRectF(screen->geometry()));
        ratio = screen->devicePixelRatio();
    }
    if (c_.docks) {
        // The window system's pixels to ours.
        for (DockWindow dock : c_.docks->docks()) {
            const QRectF logical(QPointF(dock.geometry.topLeft()) / ratio, QSizeF(dock.geometry.size()) / ratio);
            dock.geometry = logical.toAlignedRect();
            input.docks.append(dock);
        }
    }
    panel_->place(input);
}

} // namespace nimbrel

