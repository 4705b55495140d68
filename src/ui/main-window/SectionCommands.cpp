/*
 * Builds the window menu and its shortcuts and keeps the items' state in line with RootState. Each
 * item is one QAction placed in both the menu and the window, so choosing it and pressing its keys
 * run the same function. refresh works out enabled, text and visibility for all of them; it runs
 * when an observed value changes, when the menu opens and when a read toggle is handed in.
 */
#include "ui/main-window/SectionCommands.h"

#include "base/Observation.h"
#include "model/MessageTextScale.h"
#include "ui/common/ShellRequests.h"
#include "ui/kit/PlainText.h"
#include "ui/kit/TextStyle.h"
#include "ui/main-window/RootState.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace nimbrel {

// Snaps first, so a stored value between steps still moves by a whole step. This counts on the
// steps being in ascending order: if they were 0.9, 1.0 and 1.2, a scale of 1.0 would give 1.2,
// and 1.2 would give none.
std::optional<double> SectionCommands::biggerStep(double scale)
{
    const double snapped = messageTextScaleSnapped(scale);
    for (double step : messageTextScaleSteps) {
        if (step > snapped)
            return step;
    }
    return std::nullopt;
}

std::optional<double> SectionCommands::smallerStep(double scale)
{
    const double snapped = messageTextScaleSnapped(scale);
    // Walks from the largest step down, so the first one below the current scale is the nearest.
    for (auto step = messageTextScaleSteps.rbegin(); step != messageTextScaleSteps.rend(); ++step) {
        if (*step < snapped)
            return *step;
    }
    return std::nullopt;
}

SectionCommands::SectionCommands(RootState& root, QWidget* window)
    : QObject(window)
    , root_(root)
    , window_(window)
    , menu_(new QMenu(window))
{
    menu_->setAccessibleName(tr("Nimbrel"));
    menu_->setFont(style::body.font()); // the window's face, not the desktop's
    newMessage_ = add(tr("New Message"), {QKeySequence(Qt::CTRL | Qt::Key_N)}, [this] { root_.composeNewMessage(); });
    // Input methods may take Ctrl+Shift+U for themselves, so a second binding stands beside it.
    readToggle_ = add(tr("Mark as Unread"),
                      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_U)},
                      [this] {
                          // Checked when triggered, as the toggle can be withdrawn or come without
                          // a function.
                          if (toggle_ && toggle_->toggle)
                              toggle_->toggle();
                      });
    menu_->addSeparator();
    const auto ordered = sidebarOrderedSections();
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        const AppSection section = ordered[i];
        // Index 0 becomes Ctrl+1. The digits allow for nine sections, as Key_0 plus ten is no
        // longer a digit key.
        const auto digit = Qt::Key(Qt::Key_0 + int(i) + 1);
        sections_.append(add(appSectionTitle(section), {QKeySequence(Qt::CTRL | digit)},
                             [this, section] { root_.goToSection(section); }));
    }
    menu_->addSeparator();
    // Ctrl+= beside Ctrl++, since "+" needs Shift on most layouts.
    bigger_ = add(tr("Make Text Bigger"), {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                  [this] {
                      if (const auto step = biggerStep(root_.textScale()))
                          root_.setTextScale(*step);
                  });
    smaller_ = add(tr("Make Text Smaller"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, [this] {
        if (const auto step = smallerStep(root_.textScale()))
            root_.setTextScale(*step);
    });
    // 1.0 is also what textScale gives when nothing is stored.
    normal_ = add(tr("Make Text Normal Size"), {QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { root_.setTextScale(1.0); });
    menu_->addSeparator();
    add(tr("Nimbrel Help"), {}, [this] { root_.shell().openHelp(); });
    add(tr("Privacy Policy"), {}, [this] { root_.shell().openPrivacyPolicy(); });
    checkForUpdates_ = add(tr("Check for Updates\u2026"), {}, [this] { root_.shell().checkForUpdates(); });
    trayItems_ = menu_->addSeparator();
    settings_ = add(tr("Settings\u2026"), {QKeySequence(Qt::CTRL | Qt::Key_Comma)}, [this] { root_.shell().openSettings(); });
    quit_ = add(tr("Quit Nimbrel"), {QKeySequence(Qt::CTRL | Qt::Key_Q)}, [this] { root_.shell().quit(); });
    // Ctrl+W closes the window, as on every window of this desktop; the program stays.
    auto* close = new QAction(this);
    close->setShortcuts(QKeySequence::Close);
    close->setShortcutContext(Qt::WindowShortcut);
    connect(close, &QAction::triggered, window_, &QWidget::close);
    window_->addAction(close);
    // Comes after all items are made, since refresh uses every stored pointer without a null
    // check.
    bind(this, [this] { refresh(); });
    // A tray of the display says nothing when it comes or goes: asked again as the menu opens.
    connect(menu_, &QMenu::aboutToShow, this, [this] {
        Untracked untracked;
        refresh();
    });
}

// An empty key list makes an item without a shortcut, as for Help. Where there are several keys,
// all of them trigger it and Qt shows the first in the menu.
QAction* SectionCommands::add(const QString& title, QList<QKeySequence> keys, std::function<void()> action)
{
    // The title goes through withLiteralAmpersands because QAction takes a single "&" as a
    // mnemonic mark.
    auto* item = new QAction(withLiteralAmpersands(title), this);
    item->setShortcuts(keys);
    item->setShortcutContext(Qt::WindowShortcut);
    connect(item, &QAction::triggered, this, [action = std::move(action)] { action(); });
    menu_->addAction(item);
    window_->addAction(item); // the shortcuts work with the menu closed
    return item;
}

QAction* SectionCommands::sectionItem(AppSection section) const
{
    const auto key = appSectionCommandKey(section);
    // Command keys count from 1 and the list from 0, so key 1 is sections_[0]. This holds as long
    // as the keys follow the sidebar's order, in which the list was filled. A section without a
    // key, or one beyond the list, gives null.
    return key ? sections_.value(*key - 1) : nullptr;
}

void SectionCommands::setReadToggle(std::optional<ConversationReadToggle> toggle)
{
    // The toggle is a plain member that no binding can observe, so the items are refreshed by
    // hand; untracked, so that the caller's own binding takes on none of these reads.
    toggle_ = std::move(toggle);
    Untracked untracked;
    refresh();
}

void SectionCommands::refresh()
{
    // Read with get inside, so the binding that calls this follows the sheet and the prompt. While
    // either is up, the commands that depend on it are disabled, and Qt does not fire a disabled
    // action's shortcut.
    const bool canNavigate = root_.canNavigate();
    newMessage_->setEnabled(canNavigate && root_.canCompose());
    readToggle_->setText(toggle_ && toggle_->isUnread ? tr("Mark as Read") : tr("Mark as Unread"));
    readToggle_->setEnabled(canNavigate && toggle_.has_value());
    for (QAction* item : sections_)
        item->setEnabled(canNavigate);
    // The size commands belong to Messages. Bigger and smaller also rest at the ends of the scale,
    // where no further step exists, and normal rests when the size is already the default.
    const bool sizesText = canNavigate && root_.selection.get() == AppSection::messages;
    const double scale = root_.textScale();
    bigger_->setEnabled(sizesText && biggerStep(scale).has_value());
    smaller_->setEnabled(sizesText && smallerStep(scale).has_value());
    normal_->setEnabled(sizesText && !messageTextScaleIsDefault(scale));
    checkForUpdates_->setEnabled(root_.shell().canCheckForUpdates());
    // Hidden, their shortcuts rest too: the tray icon's menu has them.
    const bool withoutTray = !root_.shell().showsTrayIcon();
    // The separator is hidden along with the two items, so no stray line is left at the end of the
    // menu.
    for (QAction* item : {trayItems_, settings_, quit_})
        item->setVisible(withoutTray);
}

} // namespace nimbrel
