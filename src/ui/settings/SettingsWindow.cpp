/*
 * Builds the settings window and ties its parts together: the sidebar reports a chosen tab to
 * select, which updates the sidebar's highlight and the detail. The detail gets its pages from
 * makePage, which hands each one the window's theme, collaborators, link handler and worker. Since
 * the pages refer to objects the window owns, they have to be destroyed before its members.
 */
#include "ui/settings/SettingsWindow.h"

#include "base/Observation.h"
#include "base/Worker.h"
#include "ui/kit/ConsolePalette.h"
#include "ui/kit/FixedSizeWindow.h"
#include "ui/kit/GradientBackdrop.h"
#include "ui/kit/KeptDrawing.h"
#include "ui/kit/Theme.h"
#include "ui/kit/AppearanceModel.h"
#include "ui/common/SupportMailPrompt.h"
#include "ui/settings/AboutPage.h"
#include "ui/settings/AppearancePage.h"
#include "ui/settings/CallsPage.h"
#include "ui/settings/GeneralPage.h"
#include "ui/settings/NotificationsPage.h"
#include "ui/settings/SettingsDetail.h"
#include "ui/settings/SettingsSidebar.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QPainter>
#include <QShortcut>

namespace nimbrel {

namespace {

// The line between the sidebar and the detail.
class SettingsSeparator : public ThemedWidget {
public:
    using ThemedWidget::ThemedWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Copied from a kept strip: a translucent fill this tall would be handed to Qt's fill threads.
        const bool dark = look().palette.dark;
        // The key carries only dark or light, because nothing else changes the line's colour; size
        // and pixel ratio are passed separately.
        QPainter(this).drawPixmap(0, 0, keptDrawing(QStringLiteral("settingsSeparator ") + QString::number(int(dark)), size(),
                                                    devicePixelRatioF(), [dark, area = rect()](QPainter& line) {
            line.fillRect(area, dark ? whiteAt(0.09) : blackAt(0.06));
        }));
    }
};

} // namespace

SettingsWindow::SettingsWindow(Collaborators collaborators, QWidget* parent)
    : QWidget(parent)
    , collaborators_(collaborators)
    , theme_(std::make_unique<Theme>(collaborators.appearance))
    , pickers_(collaborators.pickers ? *collaborators.pickers : Pickers::desktop(this))
{
    setObjectName(QStringLiteral("settings"));
    setWindowTitle(tr("Nimbrel Settings")); // which is also its accessible name
    // The background below covers every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The theme's gradient flag follows the appearance model, and with it what the sidebar fills
    // itself with.
    bind(this, [this] { theme_->setGradientActive(collaborators_.appearance.gradientEnabled()); });

    auto* background = new AccentBackground(*theme_, this);
    sidebar_ = new SettingsSidebar(*theme_, collaborators.settings, [this](SettingsTab tab) { select(tab); });
    sidebar_->setFixedWidth(sidebarWidth);
    auto* separator = new SettingsSeparator(*theme_);
    separator->setFixedWidth(1);
    detail_ = new SettingsDetail([this](SettingsTab tab) { return makePage(tab); }, QSize(detailWidth, windowHeight));

    // The sidebar, the line and the detail were made without a parent. Adding them to this layout
    // makes them children of the background, which then owns them.
    auto* columns = new QHBoxLayout(background);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    columns->addWidget(sidebar_);
    columns->addWidget(separator);
    columns->addWidget(detail_);
    auto* fill = new QHBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(background);
    // 214 + 1 + 560 makes 775; the 1 is the separator's width.
    fixWindowSize(*this, QSize(sidebarWidth + 1 + detailWidth, windowHeight));

    // As this desktop's windows close; the shortcut recorder claims both keys while it records.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* shortcut = new QShortcut(key, this);
        // Works while this window is active, whichever of its children has the focus.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }
}

// Members are destroyed before QWidget's destructor deletes the children, so without this step the
// widgets would outlive the theme and the worker. Only direct children are listed, because
// deleting them deletes their own children too; a full list would delete those twice.
SettingsWindow::~SettingsWindow()
{
    // The pages read the theme held here, so they go first.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void SettingsWindow::select(SettingsTab tab)
{
    // `selection_` starts as appearance, so asking for that tab in a new window ends here.
    if (tab == selection_)
        return;
    selection_ = tab;
    // Only moves the highlight and does not call back into select.
    sidebar_->setSelection(tab);
    detail_->show(tab);
}

bool SettingsWindow::openLink(const QUrl& url)
{
    // The support prompt, when there is one, sees each link first; what it does not take goes to
    // the desktop, whose answer is returned.
    if (collaborators_.supportPrompt && collaborators_.supportPrompt->handleOpenURL(url, *theme_, this))
        return true;
    return QDesktopServices::openUrl(url);
}

Worker& SettingsWindow::worker()
{
    // Most openings never touch the disk: no thread until a page asks.
    if (!worker_)
        worker_ = std::make_unique<Worker>();
    // Once made, the same worker serves every page until the window is destroyed.
    return *worker_;
}

QWidget* SettingsWindow::makePage(SettingsTab tab)
{
    // The worker is passed as a function, so building a page starts no thread by itself; the first
    // call does.
    const SettingsContext context {*theme_, collaborators_.hub, collaborators_.settings, collaborators_.appearance,
                                   collaborators_.system, collaborators_.shell, pickers_, [this]() -> Worker& { return worker(); },
                                   [this](const QUrl& url) { return openLink(url); }, collaborators_.supportPrompt,
                                   collaborators_.updater, collaborators_.openShortcut, collaborators_.keymap};
    switch (tab) {
    case SettingsTab::appearance: return makeAppearancePage(context);
    case SettingsTab::notifications: return makeNotificationsPage(context);
    case SettingsTab::calls: return makeCallsPage(context);
    case SettingsTab::general: return makeGeneralPage(context);
    case SettingsTab::about: return makeAboutPage(context);
    }
    // Only for a value outside the enum: an empty page instead of a null pointer.
    return new QWidget;
}

} // namespace nimbrel
