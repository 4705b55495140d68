/*
 * Builds the sheet once in the constructor and keeps its changing state in observables that the
 * fields write and the hint, suggestions, status line and Send button read back. Typing goes
 * through setRecipient() and choosing a contact through pick(), which between them keep the picked
 * contact and the typed recipient in step. The Send button and the keyboard shortcut both lead to
 * send(), which checks the state and hands over to the coroutine runSend(). That one waits for the
 * hub's outcome, then either marks the failure and leaves the sheet open, or reports the outcome
 * and closes it.
 */
#include "ui/messages/NewMessageSheet.h"

#include "base/Text.h"
#include "hub/ConnectionService.h"
#include "state/MessageableAddress.h"
#include "ui/common/PaneParts.h"
#include "ui/kit/ConsoleAvatar.h"
#include "ui/kit/ConsoleBlocks.h"
#include "ui/kit/Hairline.h"
#include "ui/kit/Layout.h"
#include "ui/kit/ScheduleFocusTwice.h"
#include "ui/kit/ScrollRoom.h"
#include "ui/kit/StatusColors.h"
#include "ui/kit/Theme.h"

#include <QAction>
#include <QVBoxLayout>
#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

namespace nimbrel {

namespace {

using namespace layout;

// The quaternary wash under the call-link note and the suggestions.
class Wash : public ThemedWidget {
public:
    explicit Wash(Theme& theme)
        : ThemedWidget(theme) {}

protected:
    // The palette is read at each paint, so a repaint after a theme change picks the right wash:
    // white at 6% on dark, black at 3.5% on light. Antialiasing keeps the 8-pixel corners smooth.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 8, 8);
        painter.fillPath(shape, look().palette.dark ? whiteAt(0.06) : blackAt(0.035));
    }
};

// Puts content on a Wash. The content is moved into the lambda because the widget is made later,
// when the returned Item is built with a theme; the Wash is then the parent the content is built
// into.
Item washed(Item content)
{
    return widget<Wash>([content = std::move(content)](Theme& theme) {
        auto* wash = new Wash(theme);
        build(theme, content, wash);
        return wash;
    });
}

} // namespace

// The hub, the image cache and the theme are held by reference, here and in the lambdas that
// rebuild parts of the sheet, so they must outlive it. Start seeds the recipient and text
// observables, which the fields then read through their drafts. Hooks::close is called unchecked
// and must be set; Hooks::sent may be empty.
NewMessageSheet::NewMessageSheet(Theme& theme, ConnectionService& hub, ImageCache& images, Start start, Hooks hooks,
                                 QWidget* parent)
    : ThemedWidget(theme, parent)
    , hub_(hub)
    , hooks_(std::move(hooks))
    , recipient_(start.recipient)
    , bodyText_(start.body)
{
    // As tall as its content, up to its height; shorter where the window is.
    setFixedWidth(size.width());
    setMaximumHeight(size.height());
    setAccessibleName(tr("New Message"));
    const FieldFace fieldFace {.style = style::caption, .radius = 6, .padding = {8, 6, 8, 6}, .bordered = true};
    std::vector<Item> parts;
    if (start.fromCallLink) {
        parts.push_back(washed(column({.padding = 10},
                                      panes::note(QStringLiteral("phone.down.fill"),
                                                  tr("Nimbrel can text this number, not place the call.  Add a message "
                                                     "below to send it as a text."),
                                                  10, ColourRole::secondary))));
    }
    // Pairs the list of matches with a builder for its rows. Once a contact is picked,
    // suggestions() returns an empty list and the whole block shrinks to a gap of 0. The Item is
    // made here but placed later, below the hint in the To column.
    Item suggestionList = remade<QList<RecipientSuggestion>>(
        [this] { return suggestions(); },
        [this, &images](const QList<RecipientSuggestion>& found) -> Item {
            if (found.isEmpty())
                return gap(0);
            std::vector<Item> rows;
            for (qsizetype i = 0; i < found.size(); ++i) {
                // A copy for the row's lambdas to capture: they run after this loop has ended,
                // when a reference into the list could dangle.
                const RecipientSuggestion suggestion = found[i];
                QList<QByteArray> photos;
                // A contact without an avatar leaves the list of photos empty, and the row's face
                // then depends on the null-image case below.
                if (suggestion.avatar)
                    photos.append(*suggestion.avatar);
                Item face = panes::withPicture(images, photos, 28, [name = suggestion.name](const QImage& photo) -> Item {
                    // The symbol is drawn at 20 but boxed at 28 by 28, the avatar's size, so names
                    // line up whether or not a photo is there.
                    if (photo.isNull())
                        return symbol(QStringLiteral("person.crop.circle.fill"), 20, ColourRole::accent)
                            .fixedSize({28, 28});
                    return avatar(name, photo, 28);
                });
                // The button has no text of its own: its look comes from the content built into it
                // below, and its name joins the contact's name and number.
                rows.push_back(widget<TextButton>([suggestion](Theme& theme) {
                                   return new TextButton(theme, QString(), ColourRole::primary);
                               })
                                   .name(suggestion.name + QStringLiteral(", ") + suggestion.number)
                                   .modify([this, suggestion, face](TextButton* button) {
                                       button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
                                       button->onClick([this, suggestion] { pick(suggestion); });
                                       auto* content = build(this->theme(),
                                                             row({.spacing = 10, .horizontal = 8, .vertical = 5,
                                                                  .align = Qt::AlignVCenter},
                                                                 face,
                                                                 column({.spacing = 1},
                                                                        layout::text(suggestion.name, style::caption),
                                                                        layout::text(suggestion.number, {9, QFont::Normal},
                                                                             ColourRole::secondary)),
                                                                 spacer()));
                                       // The content covers the whole button and would otherwise
                                       // take the clicks; letting the mouse through leaves them to
                                       // the button's onClick.
                                       content->setAttribute(Qt::WA_TransparentForMouseEvents);
                                       auto* fill = new QVBoxLayout(button);
                                       fill->setContentsMargins(0, 0, 0, 0);
                                       fill->addWidget(content);
                                       // With an empty label the button's own size says nothing of
                                       // the two lines inside, so the height comes from the
                                       // content.
                                       button->setMinimumHeight(content->sizeHint().height());
                                   }));
                // Dividers go between rows, not after the last: three suggestions get two.
                if (i + 1 < found.size())
                    rows.push_back(divider());
            }
            return washed(stack(Qt::Vertical, {}, std::move(rows)));
        });
    parts.push_back(column({.spacing = 6},
                           layout::text(tr("To"), style::caption, ColourRole::secondary),
                           textField(tr("To"), tr("Phone number or email"), fieldFace)
                               .draft([this] { return recipient_.get(); }, [this](const QString& typed) { setRecipient(typed); })
                               .into(to_),
                           remade<QString>([this] { return hint(); },
                                           [this](const QString& line) -> Item {
                                               if (line.isEmpty())
                                                   return gap(0);
                                               // The line's wording comes from hint(); its symbol
                                               // and colour are worked out again here from the same
                                               // recipient and pick. A picked, messageable contact
                                               // gets the filled green check, an address that can't
                                               // be messaged the orange mark, and a typed,
                                               // messageable one the plain check with no colour
                                               // set.
                                               const QString trimmed = nimbrel::text::trimmed(recipient_.peek());
                                               const bool messageable = isMessageableAddress(trimmed);
                                               QString symbolName = QStringLiteral("checkmark.circle");
                                               std::function<QColor()> colour;
                                               Theme& shown = this->theme();
                                               if (picked_.peek() && messageable) {
                                                   symbolName = QStringLiteral("checkmark.circle.fill");
                                                   colour = [&shown] { return status_colors::green(shown.isDark()); };
                                               } else if (!messageable) {
                                                   symbolName = QStringLiteral("exclamationmark.circle");
                                                   colour = [&shown] { return status_colors::orange(shown.isDark()); };
                                               }
                                               return panes::note(symbolName, line, 10, ColourRole::secondary, colour);
                                           }),
                           std::move(suggestionList)));
    parts.push_back(column({.spacing = 6},
                           layout::text(tr("Message"), style::caption, ColourRole::secondary),
                           textEditor(tr("Message"), tr("Type a message"), {3, 8}, fieldFace)
                               .draft([this] { return bodyText_.get(); },
                                      [this](const QString& typed) {
                                          // Editing the text also clears the failure mark, as
                                          // editing the recipient does, so "Not sent" does not
                                          // linger over a changed message.
                                          bodyText_.set(typed);
                                          sendFailed_.set(false);
                                      })
                               .into(body_)));
    build(theme,
          column({},
                 row({.spacing = 8, .padding = 12, .align = Qt::AlignVCenter},
                     actionButton(tr("Cancel"), false, [this] { hooks_.close(); }),
                     spacer(),
                     layout::text(tr("New Message"), style::paneTitle),
                     spacer(),
                     actionButton(tr("Send"), true, [this] { send(); }).enabled([this] { return canSend() && !isSending_.get(); })),
                 widget<Hairline>([](Theme& theme) { return new Hairline(theme); }),
                 // The body scrolls where the window is too short for it; the header and the status stay.
                 widget<ScrollRoom>([](Theme&) { return new ScrollRoom; })
                     .modify([&theme, body = stack(Qt::Vertical, {.spacing = 18, .padding = 14}, std::move(parts))](
                                 ScrollRoom* room) {
                         // The parts are built inside the room, so a long suggestion list scrolls
                         // with the fields while the rows outside it keep their place.
                         room->setSizedByContent(true);
                         room->setFocusPolicy(Qt::NoFocus); // its fields take the keyboard, not the room
                         room->hold(build(theme, body));
                     })
                     .stretch(1),
                 remade<QString>([this] { return statusLine(); },
                                 [this](const QString& line) -> Item {
                                     if (line.isEmpty())
                                         return gap(0);
                                     Theme& shown = this->theme();
                                     std::function<QColor()> colour;
                                     // Orange marks a rejected send; for an unreachable phone the
                                     // colour function stays empty. peek() suffices here, since
                                     // setting or clearing the failure also changes the line that
                                     // this builder is given.
                                     if (sendFailed_.peek())
                                         colour = [&shown] { return status_colors::orange(shown.isDark()); };
                                     return column({.horizontal = 14, .bottom = 8},
                                                   panes::note(QStringLiteral("exclamationmark.triangle.fill"), line, 9,
                                                               ColourRole::secondary, colour));
                                 })),
          this);
    auto* sendKey = new QAction(this);
    // Qt treats Return and the keypad's Enter as different keys, so both are listed. The context
    // below lets the shortcut work while a child, such as the text editor, has the focus.
    sendKey->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    sendKey->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(sendKey, &QAction::triggered, this, [this] { send(); });
    addAction(sendKey);
    scheduleFocusTwice(this, hub_.clock(), [this] { focusFirstField(); });
}

// Takes each edit of the To field. The pick survives only while the text is exactly its number:
// with "555 0100" picked, deleting the last digit leaves "555 010", which drops the pick and lets
// suggestions() search again.
void NewMessageSheet::setRecipient(const QString& typed)
{
    recipient_.set(typed);
    sendFailed_.set(false);
    if (picked_.peek() && picked_.peek()->number != typed)
        picked_.set(std::nullopt);
}

void NewMessageSheet::pick(const RecipientSuggestion& suggestion)
{
    // The pick is set before the recipient, so suggestions() is already empty when the number
    // changes. Should the field report the new text back through setRecipient(), it equals the
    // pick's number and the pick stays.
    picked_.set(suggestion);
    recipient_.set(suggestion.number);
    sendFailed_.set(false);
}

// Matches the phone's contacts against the recipient as typed, untrimmed, and asks for at most
// suggestionLimit of them. A pick ends the search, or the chosen number would go on offering
// contacts.
QList<RecipientSuggestion> NewMessageSheet::suggestions() const
{
    if (picked_.get())
        return {};
    return recipientSuggestions(hub_.state().contacts.get(), recipient_.get(), suggestionLimit);
}

// Needs a messageable recipient, a text that is not blank and a reachable phone. Spaces around the
// address are forgiven, while a text of spaces alone is refused. A send under way is not covered:
// callers check isSending_ themselves.
bool NewMessageSheet::canSend() const
{
    return isMessageableAddress(nimbrel::text::trimmed(recipient_.get())) && !nimbrel::text::isBlank(bodyText_.get()) &&
           hub_.state().isReachable.get();
}

QString NewMessageSheet::hint() const
{
    const QString trimmed = nimbrel::text::trimmed(recipient_.get());
    const bool messageable = isMessageableAddress(trimmed);
    // The pick comes first so that its name appears in the line, even when its number can't be
    // messaged. Without one, an empty or blank field gives no line, rather than an error before
    // anything is typed.
    if (const auto& picked = picked_.get()) {
        if (messageable)
            return picked->name + QStringLiteral("  \u00B7  ") + trimmed;
        return picked->name + tr("'s number can't be messaged");
    }
    if (trimmed.isEmpty())
        return {};
    if (!messageable)
        return tr("Enter a valid phone number or email");
    return tr("Will send to ") + trimmed;
}

QString NewMessageSheet::statusLine() const
{
    // A failed send outranks an unreachable phone. After an edit clears the failure, the second
    // line takes over if the phone is still out of reach.
    if (sendFailed_.get())
        return tr("Not sent - reconnect to your phone and try again.");
    if (!hub_.state().isReachable.get())
        return tr("Your phone is unreachable - reconnect to send.");
    return {};
}

void NewMessageSheet::send()
{
    // The shortcut does not pass through the Send button's enabled state, so the same conditions
    // are tested again here. Without the isSending_ test, a second Ctrl+Return during the wait
    // would start the conversation twice.
    if (!canSend() || isSending_.peek())
        return;
    runSend();
}

QCoro::Task<> NewMessageSheet::runSend()
{
    // The sheet may be closed and destroyed while the send is awaited; this pointer then turns
    // null, and the coroutine ends without touching a member.
    QPointer<NewMessageSheet> self = this;
    const QString address = nimbrel::text::trimmed(recipient_.peek());
    // Leaves before isSending_ is raised, so this early exit can't leave Send disabled.
    if (!isMessageableAddress(address))
        co_return;
    isSending_.set(true);
    // The address goes out trimmed, the text just as it was typed.
    auto sending = hub_.startNewConversation(address, bodyText_.peek());
    const SendOutcome outcome = co_await sending;
    if (!self)
        co_return;
    // Lowered for either outcome, so that after a rejection the sheet, with its text intact, can
    // send again.
    isSending_.set(false);
    if (outcome == SendOutcome::rejected) {
        sendFailed_.set(true);
        co_return;
    }
    // Any outcome but rejected counts as done; the hook hears of it before the sheet is asked to
    // close.
    if (hooks_.sent)
        hooks_.sent(outcome);
    hooks_.close();
}

void NewMessageSheet::focusFirstField()
{
    // The pointers are filled as the layout is built; until both are there, nothing can take the
    // focus.
    if (!to_ || !body_)
        return;
    if (to_->hasFocus() || body_->hasFocus())
        return;
    if (isMessageableAddress(nimbrel::text::trimmed(recipient_.peek()))) {
        body_->setFocus(Qt::OtherFocusReason);
        // The caret after the prefilled text, not the text selected.
        QTextCursor cursor = body_->textCursor();
        cursor.movePosition(QTextCursor::End);
        body_->setTextCursor(cursor);
    } else {
        to_->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace nimbrel
