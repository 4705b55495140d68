/*
 * Assembles the main window and owns what its views share: theme, image cache, worker and root
 * state. The constructor builds the menu band, hands it to the root view with the shared objects,
 * then connects commands, menu and size limits. Later calls only pass sections and URLs on to the
 * state. The destructor takes the views down by hand, before the objects they refer to.
 */
#include "ui/main-window/MainWindow.h"

#include "base/ObservedSettings.h"
#include "base/Worker.h"
#include "hub/ConnectionService.h"
#include "ui/common/ShellRequests.h"
#include "ui/kit/AppearanceModel.h"
#include "ui/common/SupportMailPrompt.h"
#include "ui/kit/GradientBackdrop.h"
#include "ui/main-window/WindowLinks.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/ImageCache.h"
#include "ui/kit/Theme.h"
#include "ui/main-window/RootState.h"
#include "ui/main-window/RootView.h"
#include "ui/main-window/SectionCommands.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

namespace nimbrel {

// The collaborators are mostly references, and copying the struct copies only those, so the hub,
// shell, settings and appearance must outlive the window.
MainWindow::MainWindow(Collaborators collaborators, QWidget* parent)
    : QWidget(parent)
    , collaborators_(collaborators)
    , theme_(std::make_unique<Theme>(collaborators.appearance))
    , images_(std::make_unique<ImageCache>(ImageCache::Limits {.cacheBytes = 8ll << 20}))
    , worker_(std::make_unique<Worker>())
    , state_(std::make_unique<RootState>(collaborators.hub, collaborators.shell, collaborators.settings))
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("Nimbrel"));
    setAccessibleName(QStringLiteral("Nimbrel"));
    bind(this, [this] { theme_->setGradientActive(collaborators_.appearance.gradientEnabled()); });

    // The band above the sidebar: the one menu button.
    auto* band = new QWidget;
    band->setFixedHeight(int(band_.height));
    auto* menuButton = new IconButton(*theme_, {.symbol = QStringLiteral("line.3.horizontal"), .points = 15,
                                                .box = {28, 28}},
                                      tr("Menu"));
    menuButton_ = menuButton;
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(8, 2, 8, 2);
    bandRow->addWidget(menuButton, 0, Qt::AlignVCenter);
    bandRow->addStretch();

    auto* background = new AccentBackground(*theme_);
    root_ = new RootView(*state_, {.theme = *theme_, .images = *images_, .worker = *worker_,
                                   .pickers = collaborators.pickers ? *collaborators.pickers : Pickers::desktop(this),
                                   .band = band,
                                   .openLink = [this](const QUrl& url) {
                                       // The mail prompt is asked first and may decline; whatever
                                       // it does not handle goes to window_links.
                                       SupportMailPrompt* prompt = collaborators_.supportPrompt;
                                       if (prompt && prompt->handleOpenURL(url, *theme_, this))
                                           return true;
                                       return window_links::open(url);
                                   }},
                         background);
    auto* backgroundFill = new QVBoxLayout(background);
    backgroundFill->setContentsMargins(0, 0, 0, 0);
    backgroundFill->addWidget(root_);
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(background);

    commands_ = new SectionCommands(*state_, this);
    // The toggle is read before `untracked` exists, so the binding follows readToggle but not what
    // setReadToggle happens to read.
    bind(commands_, [this] {
        auto toggle = state_->readToggle.get();
        Untracked untracked;
        commands_->setReadToggle(std::move(toggle));
    });
    menuButton->onClick([this, menuButton] {
        // The point is the button's lower left corner in global coordinates, so the menu opens
        // right beneath it: at a height of 28, from (0, 28) within the button.
        commands_->menu()->popup(menuButton->mapToGlobal(QPoint(0, menuButton->height())));
    });

    // Keeps the window's minimum in step with the band whenever the hook is called; the first
    // minimum is set directly below.
    band_.minimumSizeHook = [this] { setMinimumSize(band_.minimumContentSize()); };
    bounds_.attach(root_, band);
    // Nothing wears a focus ring until the keyboard moves.
    root_->setFocusPolicy(Qt::ClickFocus);
    root_->setFocus(Qt::OtherFocusReason);
    setMinimumSize(band_.minimumContentSize());
    resize(MainWindowBounds::minimumWidth, 460);
}

MainWindow::~MainWindow()
{
    // The views' disk jobs (a copy being saved, say) answer while the views
    // are still here: a caller left waiting for ever would never end.
    worker_->drain(std::chrono::seconds(5));
    // The views and commands read the theme and the state held here, so they go first.
    delete commands_;
    // Left to QWidget's destructor, the children would go only after the members here were
    // destroyed. Only direct children are listed, since each deletes its own; a recursive list
    // would hold widgets already deleted along with their parents.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void MainWindow::showSection(AppSection section)
{
    state_->select(section);
}

void MainWindow::openIncomingUrl(const QString& rawUrl)
{
    state_->handleIncomingUrl(rawUrl);
}

} // namespace nimbrel
