/*
 * Builds a card of text lines and buttons from an Alert and shows it in a sheet over a host or in
 * a window of its own. The card only ties keys to its default and cancel buttons; closing is the
 * work of the two present functions. They wrap the button actions before the card is built, so
 * that a press first closes the sheet or window and then runs the caller's action. The wrappers
 * reach what they close through a QPointer, so if it is already gone the action still runs.
 */
#include "ui/kit/AlertCard.h"

#include "ui/kit/AccessibleRole.h"
#include "ui/kit/FixedSizeWindow.h"
#include "ui/kit/Layout.h"
#include "ui/kit/SheetLayer.h"
#include "ui/kit/StatusColors.h"
#include "ui/kit/Theme.h"
#include "ui/kit/ThemedWidget.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace nimbrel {

namespace {
using Role = Alert::Button::Role;

// The first plain button, else the cancel button; a destructive one never.
int defaultIndex(const std::vector<Alert::Button>& buttons)
{
    // A plain button wins even after a cancel one: {cancel, plain} gives 1, and so does
    // {destructive, cancel}. With destructive buttons alone, or none, the result is -1.
    int cancel = -1;
    for (int i = 0; i < int(buttons.size()); ++i) {
        if (buttons[size_t(i)].role == Role::plain)
            return i;
        if (buttons[size_t(i)].role == Role::cancel && cancel < 0)
            cancel = i;
    }
    return cancel;
}
} // namespace

AlertCard::AlertCard(Theme& theme, Alert alert, QWidget* parent)
    : QWidget(parent)
{
    using namespace layout;
    const int preferred = defaultIndex(alert.buttons);
    // Listed most important first, laid out the other way: the first at the trailing edge.
    std::vector<Item> buttonRow {spacer()};
    // Sized up front so that its elements stay in place while into() fills them. The loop runs
    // backward but keeps the indexes: for {Delete, Cancel} the row is spacer, Cancel, Delete, and
    // made[0] is still Delete.
    std::vector<ActionButton*> made(alert.buttons.size(), nullptr);
    for (int i = int(alert.buttons.size()) - 1; i >= 0; --i) {
        const Alert::Button& button = alert.buttons[size_t(i)];
        buttonRow.push_back(actionButton(button.title, i == preferred, button.action)
                                .modify([destructive = button.role == Role::destructive](ActionButton* made) {
                                    made->setDestructive(destructive);
                                })
                                .into(made[size_t(i)]));
    }
    std::vector<Item> lines;
    lines.push_back(text(alert.title, style::paneTitle).lines(3));
    if (alert.message)
        lines.push_back(text(*alert.message, style::caption, ColourRole::secondary).lines(12));
    if (alert.warning) {
        // Both closures hold their own copy of the warning function, as they are called after the
        // constructor's alert may be gone. The theme is held by reference and must outlive the
        // card.
        lines.push_back(text(QString(), style::caption)
                            .text([warning = alert.warning] { return warning().value_or(QString()); })
                            .visible([warning = alert.warning] { return warning().has_value(); })
                            .colour([&theme] { return status_colors::red(theme.isDark()); }));
    }
    lines.push_back(stack(Qt::Horizontal, {.spacing = 8, .align = Qt::AlignRight}, std::move(buttonRow)));
    build(theme, stack(Qt::Vertical, {.spacing = 8, .horizontal = 8, .vertical = 10}, std::move(lines)), this);

    // Built inside the loop above; kept here in the order they were given.
    for (size_t i = 0; i < made.size(); ++i) {
        buttons_.push_back(made[i]);
        // Should several buttons have the cancel role, Escape belongs to the first one given.
        if (alert.buttons[i].role == Role::cancel && !cancel_)
            cancel_ = made[i];
    }
    // With no default the card has no focus proxy, and Return passes on to QWidget.
    if (preferred >= 0) {
        default_ = buttons_[size_t(preferred)];
        setFocusProxy(default_);
    }
    setAccessibleRole(this, QAccessible::AlertMessage);
    setAccessibleName(alert.title);
    if (alert.message)
        setAccessibleDescription(*alert.message);
}

void AlertCard::keyPressEvent(QKeyEvent* event)
{
    // Enter on the number pad arrives with KeypadModifier, so it counts as unmodified.
    // Shift+Return and the like go to the base class.
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain && default_) {
        // A disabled default button still uses up the key, so Return does not travel on to a
        // parent widget.
        if (default_->isEnabled())
            default_->animateClick();
        return;
    }
    if (event->key() == Qt::Key_Escape && cancel_) {
        if (cancel_->isEnabled())
            cancel_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

SheetLayer* presentAlert(Theme& theme, QWidget* host, Alert alert)
{
    // Each button closes the sheet before its action runs, so that an action may present the next alert.
    auto sheet = std::make_shared<QPointer<SheetLayer>>();
    // The sheet does not exist yet, since its constructor takes the finished card. The actions
    // therefore share a holder that is filled once the sheet is made.
    for (Alert::Button& button : alert.buttons) {
        button.action = [sheet, action = std::move(button.action)] {
            if (*sheet)
                (*sheet)->dismiss();
            if (action)
                action();
        };
    }
    const int width = alert.width;
    *sheet = new SheetLayer(theme, host, new AlertCard(theme, std::move(alert)), width, {});
    return *sheet;
}

namespace {
// The window's own surface behind the card.
class AlertWindow : public ThemedWidget {
public:
    explicit AlertWindow(Theme& theme)
        : ThemedWidget(theme) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), look().palette.panelSurface()); }
};
} // namespace

QWidget* presentAlertWindow(Theme& theme, Alert alert)
{
    auto* window = new AlertWindow(theme);
    window->setWindowFlag(Qt::Dialog);
    // Closing deletes the window together with its card, so the returned pointer holds only until
    // then, and the actions below keep a QPointer.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(alert.title);
    for (Alert::Button& button : alert.buttons) {
        button.action = [window = QPointer<QWidget>(window), action = std::move(button.action)] {
            if (window)
                window->close();
            if (action)
                action();
        };
    }
    // Passed as a copy, because the width is still read from alert afterwards.
    auto* card = new AlertCard(theme, alert);
    card->setFixedWidth(alert.width);
    // The layout makes the window the card's parent. A card 360 wide plus 4 at each side asks for
    // a window 368 wide.
    auto* box = new QVBoxLayout(window);
    box->setContentsMargins(4, 4, 4, 4);
    box->addWidget(card);
    fixWindowSize(*window, window->sizeHint());
    window->show();
    // The card hands the focus on to its default button, if it has one.
    card->setFocus(Qt::PopupFocusReason);
    return window;
}

} // namespace nimbrel
