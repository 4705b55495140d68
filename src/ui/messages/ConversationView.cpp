/*
 * Builds the page of one open conversation: a header band floating over the transcript, the
 * composer below, and the wiring between them and the hub. The constructor asks the hub to open
 * the thread, and the destructor closes it if it is still the open one. ConversationLocal holds
 * what the parts share, such as the search text, the draft and `now`. Bindings on it and on the
 * hub's state decide which messages show and what a bubble says of its send, while moveOn() keeps
 * `now` going from one deadline to the next.
 */
#include "ui/messages/ConversationView.h"

#include "base/Text.h"
#include "hub/ConnectionService.h"
#include "ui/common/PaneParts.h"
#include "ui/common/QuickLookPresenter.h"
#include "ui/common/SaveCopyFlow.h"
#include "ui/kit/ConsoleAvatar.h"
#include "ui/kit/ConsoleBlocks.h"
#include "ui/kit/ConsolePanel.h"
#include "ui/kit/ConsolePane.h"
#include "ui/kit/ImageCache.h"
#include "ui/kit/KeyedList.h"
#include "ui/kit/KitButton.h"
#include "ui/kit/Layout.h"
#include "ui/kit/ScheduleFocusTwice.h"
#include "ui/kit/TextField.h"
#include "ui/kit/Theme.h"
#include "ui/messages/Composer.h"
#include "ui/messages/MessageBubble.h"
#include "ui/messages/TranscriptRules.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStackedWidget>
#include <QPainter>

namespace nimbrel {

namespace {

using namespace layout;
namespace command = device_command;

QString tr(const char* text)
{
    return QCoreApplication::translate("ConversationView", text);
}

// The thread comes by value: the coroutine can go on after its caller has returned, when a
// reference to the caller's thread could dangle.
QCoro::Task<> openAndMarkRead(ConnectionService& hub, MessageThread thread)
{
    auto opening = hub.openConversation(thread.id);
    co_await opening;
    // Marked read only once the opening is over, and by the count the thread had when the page was
    // made.
    if (thread.unreadCount >= 1)
        hub.phone().command(command::MarkThreadReadLocally {thread.id});
}

// The transcript's ground, under the header's band too.
QColor transcriptGround(bool dark)
{
    return dark ? greyOf(0.11) : QColor::fromRgbF(0.965f, 0.965f, 0.97f);
}

// The header's row, 44 points tall, sits at the bottom of the band.
constexpr int rowHeight = 44;
// Taken off above and below, this leaves 44 - 14 = 30, the height of the avatar.
constexpr int rowPadding = 7;

// The band over the transcript: back, the contact, the search in the
// conversation, in a row along its bottom, on the material.
class HeaderBand : public ThemedWidget {
public:
    explicit HeaderBand(Theme& theme)
        : ThemedWidget(theme)
    {
        setMinimumHeight(ConversationView::bandHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const bool dark = look().palette.dark;
        // Without the desktop's blur nothing beneath may show: the material
        // as it looks over the bare transcript, and opaque.
        painter.fillRect(rect(), transcriptGround(dark));
        painter.fillRect(rect(), materialColour(dark));
        painter.fillRect(QRect(0, height() - 1, width(), 1), dark ? whiteAt(0.09) : blackAt(0.06));
    }
};

// The transcript filling the whole area, the band floating over its top, so
// that what scrolls up passes beneath the band.
class BandOver : public QWidget {
public:
    BandOver(QWidget* body, QWidget* band)
        : body_(body)
        , band_(band)
    {
        body_->setParent(this);
        band_->setParent(this);
        // Among siblings the last one raised is drawn on top; beneath the body the band would be
        // hidden.
        band_->raise();
    }

    QSize sizeHint() const override { return body_->sizeHint().expandedTo(band_->sizeHint()); }
    QSize minimumSizeHint() const override
    {
        const QSize body = body_->minimumSizeHint();
        return {std::max(body.width(), band_->minimumSizeHint().width()), std::max(body.height(), bandSide())};
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // The body gets the whole area, the band's strip included; the list's top padding is what
        // keeps the first message clear of it.
        body_->setGeometry(rect());
        band_->setGeometry(0, 0, width(), bandSide());
    }

private:
    // The minimum is bandHeight, set by HeaderBand; contents that ask for more make the band
    // taller.
    int bandSide() const { return std::max(band_->minimumHeight(), band_->sizeHint().height()); }

    QWidget* body_;
    QWidget* band_;
};

Item header(const Messages& messages, const MessageThread& thread, ConversationLocal& local)
{
    Theme& theme = messages.context.theme;
    ConnectionService& hub = messages.hub;
    // In `back`, `local` is messages.local, which says what conversation is open; elsewhere in
    // this function it is the parameter, this conversation's own state.
    const auto back = [local = messages.local, id = thread.id] {
        // Left from the keyboard, the keyboard goes back to the conversation's row.
        const auto* button = qobject_cast<const KitButton*>(QApplication::focusWidget());
        if (button && button->showsFocusRing())
            local->keyboardBackTo = id;
        // Comes after keyboardBackTo is set, so that whatever answers the closing finds the row
        // already named.
        local->open.set(std::nullopt);
    };
    Item contactAvatar = panes::withPicture(
        messages.context.images,
        [&hub, &thread] {
            // This lambda is called on the spot and may hold `thread` by reference; the ones that
            // run later copy it.
            const auto avatar = hub.resolvedContact(thread).avatar;
            return avatar ? QList<QByteArray> {*avatar} : QList<QByteArray> {};
        }(),
        30, [&theme, &hub, thread](const QImage& photo) {
            return remade<std::pair<bool, QString>>([&theme, &hub, thread] {
                                                        return std::pair(theme.isDark(), hub.resolvedContact(thread).name);
                                                    },
                                                    [&theme, photo](const std::pair<bool, QString>& shown) {
                                                        return Item(avatar(shown.second, photo, 30,
                                                                           theme.palette().secondaryText()));
                                                    });
        });
    // The avatar item is moved out when the band is filled, so the lambda is mutable and can fill
    // one band only.
    return widget<HeaderBand>([](Theme& theme) { return new HeaderBand(theme); })
        .modify([&theme, &hub, thread, &local, back, contactAvatar = std::move(contactAvatar)](HeaderBand* band) mutable {
            build(theme,
                  row({.spacing = 10,
                       .horizontal = 12,
                       .align = Qt::AlignVCenter,
                       .top = ConversationView::bandHeight - rowHeight + rowPadding,
                       .bottom = rowPadding},
                      iconButton({.symbol = QStringLiteral("chevron.backward"), .points = 11, .box = {24, 24}},
                                 tr("Back to conversations"), back)
                          .tooltip(tr("Back to all conversations")),
                      std::move(contactAvatar),
                      layout::text(QString(), style::cueTitle).text([&hub, thread] { return hub.resolvedContact(thread).name; }),
                      spacer(6),
                      textField(tr("Search this conversation"), tr("Search"),
                                {.style = style::caption,
                                 .radius = 8,
                                 .padding = {8, 5, 8, 5},
                                 .leadingSymbol = QStringLiteral("magnifyingglass"),
                                 .clearButton = tr("Clear search")})
                          .draft([&local] { return local.search.get(); }, [&local](const QString& typed) { local.search.set(typed); })
                          .tooltip(tr("Search in conversation"))
                          .modify([](TextField* field) { field->setFixedWidth(170); })),
                  band);
        });
}

// A flat fill in one colour for each scheme: the transcript's and the composer's grounds.
class Ground : public ThemedWidget {
public:
    Ground(Theme& theme, QColor dark, QColor light)
        : ThemedWidget(theme)
        , dark_(dark)
        , light_(light)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), look().palette.dark ? dark_ : light_); }

private:
    QColor dark_;
    QColor light_;
};

} // namespace

ConversationView::ConversationView(const Messages& messages, MessageThread thread, QWidget* parent)
    : ThemedWidget(messages.context.theme, parent)
    , messages_(messages)
    , thread_(std::move(thread))
    , local_(std::make_shared<ConversationLocal>())
{
    setAccessibleName(messages_.displayName(thread_));
    // rowSend() judges sends by this time, so it is set before any bubble is made.
    local_->now.set(messages_.hub.clock().now());
    // The task is not awaited: a QCoro coroutine starts at once and runs on after its Task is
    // dropped, so the page is built while the conversation may still be opening.
    openAndMarkRead(messages_.hub, thread_);
    presenter_ = new QuickLookPresenter(messages_.context.theme, messages_.context.shell, this, previewed_);
    followDeadlines();
    Theme& theme = messages_.context.theme;
    auto* ground = new Ground(theme, transcriptGround(true), transcriptGround(false));
    build(theme, column({}, Item(buildTranscript()).stretch(1)), ground);
    auto* composer = new Ground(theme, greyOf(0.105), QColor::fromRgbF(0.925f, 0.927f, 0.933f));
    build(theme, composerColumn(*this, messages_), composer);
    QWidget* band = buildWidget(theme, header(messages_, thread_, *local_));
    auto* body = new QWidget;
    build(theme, column({}, Item(new BandOver(ground, band)).stretch(1), Item(composer)), body);
    auto* noTitle = new QWidget;
    noTitle->setFixedHeight(0);
    build(theme, column({}, Item(new ConsolePane(theme, noTitle, body)).stretch(1)), this);
    // Opened, a conversation is for writing in: the keyboard goes to its field,
    // not to whatever the row that opened it left it on.
    scheduleFocusTwice(this, messages_.hub.clock(), [this] {
        // Looked up when the call comes, not when it is scheduled, since the field may be gone by
        // then.
        if (messageField_)
            messageField_->setFocus(Qt::OtherFocusReason);
    });
}

ConversationView::~ConversationView()
{
    if (local_->videoCancel)
        local_->videoCancel->store(true);
    // Another conversation may have been opened since; that one stays open.
    if (messages_.state.openConversationThreadId.peek() == thread_.id)
        messages_.hub.openConversation(std::nullopt);
}

// The send lines change by themselves at two moments: 30 s into a send, and
// 4 s after a confirmation. `now` moves on at the nearer of them, and no
// timer runs while neither is ahead.
void ConversationView::followDeadlines()
{
    const HubState& state = messages_.state;
    // The two values are read only to have this binding run again when a send or a confirmation
    // changes; moveOn() peeks at the same two for its reckoning.
    bind(this, [this, &state] {
        (void)state.pendingTextSends.get();
        (void)state.justConfirmedText.get();
        // From here on reads no longer subscribe the binding, so nothing that moveOn() touches can
        // set it off again.
        Untracked untracked;
        moveOn();
    });
}

void ConversationView::moveOn()
{
    Clock& clock = messages_.hub.clock();
    const QDateTime now = clock.now();
    // One reading of the clock serves both the bubbles and the next deadline, so the two cannot
    // disagree.
    local_->now.set(now);
    const auto next = transcript::nextChange(thread_.id, messages_.state.pendingTextSends.peek(),
                                             messages_.state.justConfirmedText.peek(), now);
    if (!next) {
        local_->nextChange.reset();
        return;
    }
    // A text sent 12 s ago changes at 30 s, so the wait is 18000 ms; a moment already past gives 0
    // rather than a negative wait.
    const auto wait = std::chrono::milliseconds(std::max<qint64>(0, now.msecsTo(*next)));
    // Assigning lets go of the timer before it, so one at most is held, and each firing works out
    // the next.
    local_->nextChange = clock.schedule(wait, this, [this] { moveOn(); });
}

QWidget* ConversationView::buildTranscript()
{
    Theme& theme = messages_.context.theme;
    const HubState& state = messages_.state;
    const auto local = local_;
    const QString threadId = thread_.id;
    // All four are read with get(), so a binding that calls this runs again when any of them
    // changes.
    const auto sources = [&state] {
        return transcript::displayed({state.openConversationThreadId.get(), state.openConversation.get(),
                                      state.pendingMediaSends.get(), state.pendingTextSends.get()});
    };
    auto visible = std::make_shared<Observable<QList<Message>>>();
    auto shownState = std::make_shared<Observable<int>>(0); // 0 loading, 1 no results, 2 list
    bind(this, [sources, local, visible, shownState] {
        const QList<Message> displayed = sources();
        QList<Message> found = transcript::visible(displayed, local->search.get());
        Untracked untracked;
        // No messages at all count as loading, whatever the search says; five messages of which
        // none match give 1.
        shownState->set(displayed.isEmpty() ? 0 : found.isEmpty() ? 1 : 2);
        visible->set(std::move(found));
    });
    // Reads the visible list with get(), so a caller inside a binding follows it. A message that
    // the search hides is not found, just like one that is gone.
    const auto messageOf = [visible](const QString& id) -> std::optional<Message> {
        for (const Message& message : visible->get()) {
            if (message.id == id)
                return message;
        }
        return std::nullopt;
    };
    ConnectionService& hub = messages_.hub;
    ImageCache& images = messages_.context.images;
    const Messages messages = messages_;
    auto* list = new KeyedList({.make = [&theme, &hub, &images, &state, messages, local, visible, threadId, messageOf,
                                         this](const QString& id) -> QWidget* {
        const std::optional<Message> message = messageOf(id);
        // An id no longer among the visible messages still has to yield a widget, so it gets an
        // empty one.
        if (!message)
            return new QWidget;
        MessageBubble::Wiring wiring;
        // Only the id is kept: each call finds the message anew, so the bubble can follow changes
        // to it without being made again.
        wiring.send = [&state, local, visible, id, threadId, messageOf] {
            const std::optional<Message> current = messageOf(id);
            if (!current)
                return transcript::RowSend {};
            return transcript::rowSend(*current, threadId, state.pendingTextSends.get(), state.justConfirmedText.get(),
                                       transcript::lastOwnTextId(visible->get()), local->now.get());
        };
        wiring.resend = [&hub, id] { hub.retryFailedText(id); };
        wiring.attachmentFocused = [this, id] {
            if (transcript_)
                transcript_->centreOnKey(id);
        };
        wiring.attachment = [messageOf, id](const QString& partId) {
            const std::optional<Message> current = messageOf(id);
            if (current) {
                for (const MessageAttachment& part : current->attachments) {
                    if (part.id == partId)
                        return part;
                }
            }
            return MessageAttachment {};
        };
        wiring.fetchState = [&state](const MessageAttachment& part) {
            if (!part.uniqueIdentifier)
                return AttachmentBubble::FetchState::none;
            const auto& states = state.attachmentFetchState.get();
            const auto found = states.constFind(*part.uniqueIdentifier);
            if (found == states.constEnd())
                return AttachmentBubble::FetchState::none;
            // A state on record other than downloading is shown as failed; having none on record
            // was answered above.
            return *found == AttachmentFetchState::downloading ? AttachmentBubble::FetchState::downloading
                                                               : AttachmentBubble::FetchState::failed;
        };
        wiring.parts.fetch = [&hub, &state](const MessageAttachment& part) {
            // A request is a single event, so peek() reads the open thread without subscribing.
            // The thread and both of the part's ids are needed; with one lacking, false tells that
            // nothing was asked for.
            const auto open = state.openConversationThreadId.peek();
            if (!open || !part.partId || !part.uniqueIdentifier)
                return false;
            hub.requestAttachment(*open, *part.partId, *part.uniqueIdentifier, part.mime);
            return true;
        };
        wiring.parts.preview = [this](const QUrl& file, QWidget*) { previewed_.set(file); };
        wiring.parts.save = [this](const QUrl& file, const QString& suggestedName, QWidget*) {
            const PaneContext& context = messages_.context;
            SaveCopyFlow {context.theme, context.pickers, context.worker, context.shell}.run(
                this, {.source = file, .suggestedName = suggestedName, .failureTitle = tr("Couldn't save the file")});
        };
        // The text scale goes in as a plain number, which is why a change of it has the rows
        // remade below.
        return new MessageBubble(theme, images, hub.clock(), *message, messages.textScale(), std::move(wiring));
    }});
    transcript_ = list;
    list->setAnchor(KeyedList::Anchor::bottom);
    list->setSpacing(10);
    // The first message starts below the band; later ones scroll beneath it.
    list->setPadding(QMargins(14, 14 + bandHeight, 14, 14));
    list->setEstimatedRowHeight(48);
    list->setAccessibleName(tr("Conversation"));
    // A new text size: every bubble made again in it.
    auto scaleShown = std::make_shared<std::optional<double>>();
    bind(list, [list, messages, scaleShown] {
        const double scale = messages.textScale();
        Untracked untracked;
        // scaleShown is empty on the first run, which therefore only records the size. After that,
        // 1.0 followed by 1.2 remakes the rows, and 1.2 followed by 1.2 does not.
        if (const auto before = std::exchange(*scaleShown, scale); before && *before != scale)
            list->remakeRows();
    });
    auto first = std::make_shared<bool>(true);
    bind(list, [list, visible, first] {
        QList<QString> keys;
        for (const Message& message : visible->get())
            keys.append(message.id);
        Untracked untracked;
        // True on the first run only, which leaves the position to the bottom anchor. Each later
        // change of the visible list, a new search included, scrolls to the end. If the first run
        // finds no messages yet, their arrival is such a later change.
        const bool opening = std::exchange(*first, false);
        list->setKeys(std::move(keys));
        if (!opening && !list->keys().isEmpty())
            list->scrollToEnd();
    });
    auto* area = new QWidget;
    Item loading = emptyState({.symbol = QStringLiteral("ellipsis.bubble"),
                               .title = tr("Loading Conversation\u2026"),
                               .message = tr("Fetching messages from your phone.")});
    Item nothing = remade<QString>([local] { return local->search.get(); }, [](const QString& search) {
        return emptyState({.symbol = QStringLiteral("magnifyingglass"),
                           .title = tr("No Results"),
                           .message = tr("No results for \u201c") + search + tr("\u201d")});
    });
    // The pages must stand in the order of shownState's numbers: loading, no results, list.
    build(theme, column({}, pages([shownState] { return shownState->get(); }, {std::move(loading), Item(holder(std::move(nothing))), Item(list)}).stretch(1)),
          area);
    return area;
}

bool ConversationView::canSend() const
{
    // A blank draft will do if something is pending: spaces plus a pending item can be sent while
    // the phone is reachable and no video is being prepared. The values are read with get(), so a
    // binding follows them. A short circuit may skip some reads, but the value that stopped it was
    // read, and its change asks again.
    const bool hasContent = !nimbrel::text::isBlank(local_->draft.get()) || local_->pending.get().has_value();
    return hasContent && messages_.state.isReachable.get() && !local_->preparingVideo.get();
}

} // namespace nimbrel
