/*
 * Builds the Messages pane as two pages, the conversation list and one conversation, and sets up
 * the bindings that drive them. The open thread in the shared MessagesLocal decides the page:
 * setting it shows a conversation, clearing it returns to the list and sends a refresh.
 * followSearch() fills the narrowed list and the positions by id, which filtered() and thread()
 * then read. followWindow() links the pane to the window's MessagesPlace, taking in reset tokens
 * and handing out the read toggle. The bindings belong to the kept context, which is the owner in
 * Messages.
 */
#include "ui/messages/MessagesPane.h"

#include "base/ObservedSettings.h"
#include "hub/ConnectionService.h"
#include "model/MessageTextScale.h"
#include "ui/common/PaneParts.h"
#include "ui/kit/ConsolePane.h"
#include "ui/messages/ConversationList.h"
#include "ui/messages/ConversationView.h"

#include <QCoreApplication>
#include <QStackedWidget>

namespace nimbrel {

namespace {

using namespace layout;
namespace command = device_command;

QString tr(const char* text)
{
    // A free function has no class to take a translation context from, so it is named here and
    // must match the one in the translation files.
    return QCoreApplication::translate("MessagesPane", text);
}

// The menu's read toggle: the open conversation first, else the focused row;
// none in select mode.
std::optional<ConversationReadToggle> readToggle(const Messages& messages)
{
    if (messages.local->selecting.get())
        return std::nullopt;
    const auto& open = messages.local->open.get();
    const std::optional<QString> id = open ? std::optional(open->id) : messages.local->focusedRow.get();
    if (!id)
        return std::nullopt;
    // Looked up again by id, because the open conversation is held as a copy and its unread count
    // may be old. A thread no longer in the list gives no toggle.
    const std::optional<MessageThread> thread = messages.thread(*id);
    if (!thread)
        return std::nullopt;
    const bool unread = thread->unreadCount > 0;
    // The action is fixed when the toggle is made: a count of 3 marks the thread read, a count of
    // 0 marks it unread. The binding in followWindow() makes a new toggle when the thread changes.
    return ConversationReadToggle {unread, [messages, id = *id, unread] {
                                       if (unread)
                                           messages.command(command::MarkThreadReadLocally {id});
                                       else
                                           messages.command(command::MarkThreadUnreadLocally {id});
                                   },
                                   *id};
}

// The search runs once for each change of the threads, their names or the query.
void followSearch(const Messages& messages)
{
    bind(messages.owner, [messages] {
        const QList<MessageThread>& threads = messages.state.threads.get();
        QList<MessageThread> found = MessageThread::filtered(
            threads, messages.place.search.get(), [&messages](const MessageThread& thread) { return messages.displayName(thread); });
        Untracked untracked;
        // Positions cover all threads, not just those found, so thread() still resolves an open
        // conversation that the search has filtered out.
        QHash<QString, qsizetype> positions;
        positions.reserve(threads.size());
        for (qsizetype i = 0; i < threads.size(); ++i)
            positions.insert(threads[i].id, i);
        // Positions are set before the shown list, so whoever reacts to the new list can already
        // look up its threads.
        messages.local->positions.modify([&positions](auto& held) { held = std::move(positions); });
        messages.local->shown.set(std::move(found));
    });
}

void followWindow(const Messages& messages)
{
    const auto local = messages.local;
    MessagesPlace& place = messages.place;
    // A new token goes back to the list.
    auto token = std::make_shared<qint64>(place.resetToken.peek());
    bind(messages.owner, [local, &place, token] {
        const qint64 now = place.resetToken.get();
        if (now == *token)
            return;
        *token = now;
        Untracked untracked;
        local->open.set(std::nullopt);
    });
    // Each showing of the list asks the phone for its conversations again.
    bind(messages.owner, [messages, local, &place] {
        // Only the open conversation is tracked. Switching straight from one conversation to
        // another reruns this but sends no refresh.
        const bool inThread = local->open.get().has_value();
        Untracked untracked;
        place.inThread.set(inThread);
        if (!inThread)
            messages.command(command::RefreshConversations {});
    });
    bind(messages.owner, [messages, &place] {
        auto toggle = readToggle(messages);
        Untracked untracked;
        place.readToggle.set(std::move(toggle));
    });
    // The place outlives the pane, so the toggle, whose action holds this pane's Messages, must be
    // dropped with it. Only the place is captured, since by the time destroyed is emitted the
    // owner's own members are gone.
    QObject::connect(messages.owner, &QObject::destroyed, [&place] {
        place.readToggle.set(std::nullopt);
        place.inThread.set(false);
    });
}

} // namespace

QString Messages::displayName(const MessageThread& thread) const
{
    return hub.resolvedContact(thread).name;
}

QList<MessageThread> Messages::filtered() const
{
    return local->shown.get();
}

std::optional<MessageThread> Messages::thread(const QString& id) const
{
    const QList<MessageThread>& threads = state.threads.get();
    const qsizetype at = local->positions.get().value(id, -1);
    // Threads and positions change one after the other, so a position can be stale: index 5 in a
    // list now 4 long, or an index where another thread now stands. Both give nothing rather than
    // the wrong thread.
    if (at >= 0 && at < threads.size() && threads[at].id == id)
        return threads[at];
    return std::nullopt;
}

double Messages::textScale() const
{
    return context.settings.number(messageTextScaleKey).value_or(1.0);
}

void Messages::command(DeviceCommand sent) const
{
    panes::sendCommand(hub, std::move(sent));
}

QWidget* makeMessagesPane(const PaneContext& handed, bool hasDevice)
{
    auto* kept = new panes::KeptContext(handed);
    // Messages stores a reference to the context, so it must be the kept one; the one handed in
    // may not last beyond this call.
    const PaneContext& context = kept->context;
    const QString title = tr("Messages");
    // Also guards the dereference of context.messages further down.
    if (!hasDevice || !context.messages) {
        QWidget* built = buildWidget(context.theme,
                                     layout::pane(paneHeader(title),
                                                  panes::noDeviceState(context, QStringLiteral("bubble.left.and.bubble.right"),
                                                                       tr("Pair an Android phone to read and reply to its messages here."))));
        built->setAccessibleName(title);
        return kept->owning(built);
    }
    const Messages messages {context, context.hub, context.hub.state(), *context.messages,
                             std::make_shared<MessagesLocal>(), kept};
    followSearch(messages);
    followWindow(messages);
    const auto local = messages.local;
    QWidget* built = buildWidget(
        context.theme,
        pages([local] { return local->open.get() ? 1 : 0; },
              {conversationListPage(messages),
               remade<std::optional<QString>>(
                   [local]() -> std::optional<QString> {
                       // The key is the id alone, so a newer copy of the same thread gives the
                       // same key, while another conversation gives a new one.
                       const auto& open = local->open.get();
                       return open ? std::optional(open->id) : std::nullopt;
                   },
                   [messages](const std::optional<QString>& id) -> Item {
                       // Peeked, so that building the view does not itself depend on the open
                       // thread; the key above does that. With nothing open the page is an empty
                       // gap.
                       const auto& open = messages.local->open.peek();
                       if (!id || !open)
                           return gap(0);
                       return Item(new ConversationView(messages, *open));
                   })}));
    built->setAccessibleName(title);
    return kept->owning(built);
}

} // namespace nimbrel
