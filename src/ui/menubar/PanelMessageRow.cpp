/*
 * Draws one conversation as a row whose head opens and closes a reply area below it, along with
 * the round picture at its left. The constructor ties the labels to bindings that read the
 * conversation and the shared reply memory, so a change in either reaches the widgets without a
 * setter. A click or key flips the replying flag in that memory, and a binding on the flag then
 * refits the panel, marks an unread conversation read and schedules the focus. Replies go to the
 * hub through sendReplyOnce. Read marks go out as phone commands, and the row keeps no read state
 * of its own.
 */
#include "ui/menubar/PanelMessageRow.h"

#include "hub/ConnectionService.h"
#include "model/RelativeAgeText.h"
#include "ui/kit/ImageCache.h"
#include "ui/kit/Layout.h"
#include "ui/kit/LazyShownWhile.h"
#include "ui/kit/PlainText.h"
#include "ui/kit/ScheduleFocusTwice.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/Theme.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

namespace nimbrel {

namespace {
constexpr TextStyle unreadNameStyle {12, QFont::DemiBold};
constexpr TextStyle readNameStyle {12, QFont::Normal};
constexpr TextStyle ageStyle {10, QFont::Normal};
constexpr TextStyle previewStyle {11, QFont::Normal};
constexpr TextStyle lineStyle {9, QFont::Normal};
constexpr int avatarSize = 30;
constexpr int wholeText = 10000; // lines: no limit

// The prefix goes on at display time and the stored text stays as it is: "On my way" sent from
// here shows as "You: On my way".
QString previewOf(const MessageThread& thread)
{
    return thread.isFromMe ? PanelMessageRow::tr("You: ") + thread.lastMessage : thread.lastMessage;
}
} // namespace

QString PanelMessageRow::failureText()
{
    return tr("Not sent - reconnect to your phone and try again.");
}

QString PanelMessageRow::queuedText()
{
    return tr("Queued - sends when your phone reconnects.");
}

// The row holds a share of the memory, so the references to it captured by the bindings below stay
// valid as long as the row keeps memory_. The draft and the open state live there and not in the
// widgets.
PanelMessageRow::PanelMessageRow(const PanelContext& context, Source thread, std::shared_ptr<ReplyMemory> memory,
                                 std::function<void()> onDelete, QWidget* parent)
    : ThemedWidget(context.theme, parent)
    , context_(context)
    , source_(std::move(thread))
    , memory_(std::move(memory))
    , onDelete_(std::move(onDelete))
{
    using namespace layout;
    Theme& theme = context.theme;
    ConnectionService& hub = context.hub;
    Clock& clock = hub.clock();
    ReplyMemory& kept = *memory_;
    // Reads with get() so that a binding calling it runs again when the conversation changes;
    // peek() would leave the labels stale. It holds its own share of the source.
    const auto shown = [source = source_]() -> const MessageThread& { return source->get(); };
    const auto unread = [shown] { return shown().unreadCount > 0; };
    const auto queued = [&hub, shown] { return hub.hasQueuedMessage(shown().id); };
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);

    Item head = row(
        {.spacing = 10, .align = Qt::AlignTop},
        widget<ThreadAvatar>([&images = context.images](Theme& theme) {
            return new ThreadAvatar(theme, images, avatarSize);
        })
            .follow([&hub, shown](ThreadAvatar* avatar) {
                avatar->show(shown().contactSymbol, hub.resolvedContact(shown()).avatar);
            })
            .align(Qt::AlignTop),
        column({.spacing = 3},
               row({.spacing = 6},
                   text(QString(), readNameStyle)
                       .text([&hub, shown] { return hub.resolvedContact(shown()).name; })
                       .follow([unread](TextLabel* label) {
                           label->setFont((unread() ? unreadNameStyle : readNameStyle).font());
                       })
                       .lines(1)
                       .stretch(1)
                       .into(name_),
                   // A reply waiting for the phone is marked on the row, open or closed.
                   shownWhile(queued, symbol(QStringLiteral("clock.arrow.circlepath"), 10, ColourRole::secondary)
                                          .align(Qt::AlignVCenter)
                                          .tooltip(queuedText())
                                          .modify([this](SymbolView* mark) {
                                              queuedMark_ = mark;
                                              mark->setAccessibleName(queuedText());
                                          })),
                   text(QString(), ageStyle, ColourRole::secondary)
                       .align(Qt::AlignVCenter)
                       .text([shown, &clock] { return relativeAgeText(shown().receivedAt, clock); })),
               text(QString(), previewStyle)
                   .text([shown] { return previewOf(shown()); })
                   .follow([this, unread, &kept](TextLabel* label) {
                       label->setColour(unread() ? look().palette.primaryText() : look().palette.secondaryText());
                       // The whole text while answering it.
                       label->setMaximumLines(kept.replying.get() ? wholeText : 1);
                   })
                   .into(preview_))
            .stretch(1),
        symbol(QStringLiteral("chevron.right"), 9, ColourRole::muted)
            .align(Qt::AlignTop)
            .follow([&kept](SymbolView* view) {
                view->setSymbol(kept.replying.get() ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"));
            }));

    // Made when first opened: most conversations are never answered here.
    Item replyArea = lazyShownWhile([&kept] { return kept.replying.get(); }, [this, &theme, &kept, queued] {
        // A failed send hides the queued line, so the two messages never stand together even while
        // something is still queued.
        return column({.spacing = 4, .top = 1},
                      replyFailureLine(theme, kept, failureText()),
                      shownWhile([&kept, queued] { return !kept.sendFailed.get() && queued(); },
                                 row({.spacing = 4},
                                     symbol(QStringLiteral("clock.arrow.circlepath"), 9, ColourRole::secondary)
                                         .align(Qt::AlignVCenter),
                                     text(queuedText(), lineStyle, ColourRole::secondary).align(Qt::AlignVCenter),
                                     spacer())),
                      replyComposer(kept, [this] { return canSendReply(); }, [this] { sendReply(); }, composer_));
    });

    // The gap of 40 is the avatar's 30 plus the head's spacing of 10, which puts the reply area
    // under the text. Change it together with either of those.
    build(theme,
          column({.spacing = 6}, holder(std::move(head)).modify([this](QWidget* w) { head_ = w; }),
                 row({.horizontal = 0}, gap(40), holder(std::move(replyArea)).stretch(1))),
          this);
    setAccessibleName(hub.resolvedContact(this->thread()).name);

    // Every change of the reply area refits the panel; opening it focuses the
    // field and marks the conversation read here.
    auto wasReplying = std::make_shared<bool>(kept.replying.peek());
    // Bindings also run when they are made. Because wasReplying starts at the present value, a row
    // built with its reply already open neither refits the panel nor takes the focus.
    bind(this, [this, wasReplying, &kept] {
        const bool now = kept.replying.get();
        if (now == *wasReplying)
            return;
        *wasReplying = now;
        // What follows must not add dependencies: the binding should run again for the replying
        // flag alone.
        Untracked untracked;
        context_.report({PanelSizingReason::messageRowAfter, true});
        if (!now)
            return;
        if (this->thread().unreadCount > 0)
            markRead();
        // The focus is set later, when the reply area may not have a field, hence the check
        // inside.
        scheduleFocusTwice(this, context_.hub.clock(), [this] {
            if (composer_.field)
                composer_.field->setFocus(Qt::OtherFocusReason);
        });
    });
    // The value is read only to subscribe, so that any change of the conversation schedules a
    // repaint.
    bind(this, [this] {
        (void)source_->get();
        update();
    });
}

// A draft of spaces alone counts as empty. Both values are read with get(), so the composer's
// state can follow the draft and the connection.
bool PanelMessageRow::canSendReply() const
{
    return !memory_->draft.get().trimmed().isEmpty() && context_.hub.state().isReachable.get();
}

// The first report goes out before the flag changes, while the row still has its old height, and
// asks for no refit. The binding in the constructor reports again afterwards and does ask for one.
void PanelMessageRow::toggleReply()
{
    context_.report({PanelSizingReason::messageRowBefore, false});
    memory_->replying.set(!memory_->replying.peek());
}

// Checks canSendReply again because a call can come from elsewhere than an enabled button.
void PanelMessageRow::sendReply()
{
    Untracked untracked;
    if (!canSendReply())
        return;
    // A copy, since the conversation may change while the send is awaited: the id and the unread
    // count used below are those at the time of sending.
    const MessageThread sentTo = thread();
    ConnectionService& hub = context_.hub;
    // The hub reference and the copy are captures, which live in the lambda object and not in the
    // coroutine's frame. The lambda must therefore stay alive until the task ends, and so must the
    // hub.
    sendReplyOnce(memory_, [&hub, sentTo](QString text) -> QCoro::Task<bool> {
        // Each call is named before it is awaited: GCC 12 destroys the
        // temporaries of a co_await expression twice.
        auto sending = hub.sendReply(sentTo.id, text, {});
        const SendOutcome outcome = co_await sending;
        // Only a rejected send counts as failed; every other outcome goes on to mark the
        // conversation read and returns true.
        if (outcome == SendOutcome::rejected)
            co_return false;
        if (sentTo.unreadCount > 0) {
            auto marking = hub.phone().command(device_command::MarkThreadReadLocally {sentTo.id});
            co_await marking;
        }
        co_return true;
    });
}

void PanelMessageRow::markRead()
{
    context_.hub.phone().command(device_command::MarkThreadReadLocally {thread().id});
}

void PanelMessageRow::markUnread()
{
    context_.hub.phone().command(device_command::MarkThreadUnreadLocally {thread().id});
}

void PanelMessageRow::toggleRead()
{
    if (thread().unreadCount > 0)
        markRead();
    else
        markUnread();
}

// Built anew on each call, so the wording fits the unread count at that moment: with 2 unread it
// offers Mark as Read, with 0 Mark as Unread. The menu deletes itself on closing, so callers must
// not keep the pointer.
QMenu* PanelMessageRow::makeMenu()
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QColor ink = theme().palette().primaryText();
    const qreal ratio = devicePixelRatioF();
    const bool unread = thread().unreadCount > 0;
    QAction* read = menu->addAction(
        QIcon(symbols::pixmap(unread ? QStringLiteral("envelope.open") : QStringLiteral("envelope.badge"), ink, 12, ratio)),
        unread ? tr("Mark as Read") : tr("Mark as Unread"));
    // The action exists only as long as its menu; with no menu open, keyPressEvent handles these
    // keys.
    read->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U));
    connect(read, &QAction::triggered, this, [this] { toggleRead(); });
    menu->addSeparator();
    QAction* remove = menu->addAction(QIcon(symbols::pixmap(QStringLiteral("trash"), ink, 12, ratio)),
                                      tr("Delete Conversation"));
    // The row does not remove itself: that is left to the callback, which may be empty.
    connect(remove, &QAction::triggered, this, [this] {
        if (onDelete_)
            onDelete_();
    });
    return menu;
}

// The geometry of head_ is in its parent's coordinates and the event's position in the row's, so
// the test relies on head_ being a direct child of the row.
void PanelMessageRow::mouseReleaseEvent(QMouseEvent* event)
{
    // The head of the row is its button; the reply area below is not.
    if (event->button() == Qt::LeftButton && head_ && head_->geometry().contains(event->position().toPoint())) {
        toggleReply();
        event->accept();
        return;
    }
    ThemedWidget::mouseReleaseEvent(event);
}

void PanelMessageRow::keyPressEvent(QKeyEvent* event)
{
    // Input methods may take Ctrl+Shift+U for themselves: Ctrl+Alt+U stands beside it, as in the main window.
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_U
        && (held == (Qt::ControlModifier | Qt::ShiftModifier) || held == (Qt::ControlModifier | Qt::AltModifier))) {
        toggleRead();
        event->accept();
        return;
    }
    // Enter on the keypad arrives with KeypadModifier, which is masked out of held above, so it
    // passes the test for no modifiers.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
        && held == Qt::NoModifier) {
        toggleReply();
        event->accept();
        return;
    }
    ThemedWidget::keyPressEvent(event);
}

void PanelMessageRow::contextMenuEvent(QContextMenuEvent* event)
{
    // popup() returns at once, so the menu has to outlive this call.
    makeMenu()->popup(event->globalPos());
}

void PanelMessageRow::paintEvent(QPaintEvent*)
{
    if (!hasFocus())
        return;
    // Where the keyboard is, for the read toggle.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor ring = look().accent;
    ring.setAlphaF(0.5f);
    painter.setPen(QPen(ring, 1.5));
    // The inset of 1 keeps the whole stroke inside the widget: a 1.5 pen reaches 0.75 to each side
    // of its path.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
}

ThreadAvatar::ThreadAvatar(Theme& theme, ImageCache& images, int size, QWidget* parent)
    : ThemedWidget(theme, parent)
    , images_(images)
    , size_(size)
{
    setFixedSize(size, size);
}

// Called from a binding, so often with nothing new; equal arguments return before any work.
void ThreadAvatar::show(const QString& symbol, const std::optional<QByteArray>& photo)
{
    if (symbol == symbol_ && photo == bytes_)
        return;
    symbol_ = symbol;
    // Only the symbol changed: the decoded picture, or a request still under way, remains good for
    // these bytes.
    if (photo == bytes_) {
        update();
        return;
    }
    bytes_ = photo;
    // Dropped at once, so the former picture is not painted for the new bytes while they load.
    photo_ = QImage();
    update();
    if (!bytes_ || bytes_->isEmpty())
        return;
    // In device pixels, to stay sharp on scaled screens: a size of 30 at a ratio of 1.5 asks for
    // 45.
    const int side = int(size_ * devicePixelRatioF());
    const QImage cached = images_.cachedSquare(*bytes_, side);
    if (!cached.isNull()) {
        // The update() above is enough, as painting happens later from the event loop and finds
        // this picture.
        photo_ = cached;
        return;
    }
    images_.requestSquare(*bytes_, side, this, [this, bytes = *bytes_](QImage picture) {
        // Another picture may have been shown since the request; an answer for older bytes is
        // ignored.
        if (bytes_ == bytes) {
            photo_ = std::move(picture); // null when the bytes are no picture: the symbol stays
            update();
        }
    });
}

void ThreadAvatar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF circle(0, 0, size_, size_);
    if (!photo_.isNull()) {
        QPainterPath clip;
        clip.addEllipse(circle);
        painter.setClipPath(clip);
        painter.drawImage(circle, photo_);
        return;
    }
    QColor wash = look().accent;
    wash.setAlphaF(0.15f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(wash);
    painter.drawEllipse(circle);
    // An unknown symbol name falls back to a generic person, so the circle is not left blank.
    const QString name = symbols::exists(symbol_) ? symbol_ : QStringLiteral("person.crop.circle.fill");
    // Integer arithmetic: a size of 30 gives 270 / 16 = 16, and the glyph then starts (30 - 16) /
    // 2 = 7 from the left and the top.
    const int points = size_ * 9 / 16;
    const QPixmap glyph = symbols::pixmap(name, look().accent, points, devicePixelRatioF());
    painter.drawPixmap(QPointF((size_ - points) / 2.0, (size_ - points) / 2.0), glyph);
}

} // namespace nimbrel
