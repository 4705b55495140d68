/*
 * Builds message threads and messages and feeds them to the window as device events, then reads
 * back what the Messages pane shows. Each helper that changes something settles before it returns,
 * so a lookup straight after it sees the new widgets. Lookups walk the live widget tree on each
 * call and keep no pointers, and those for one row, bubble or conversation give null when nothing
 * matches.
 */
#pragma once

#include "ui/messages/ConversationRow.h"
#include "ui/messages/ConversationView.h"
#include "ui/messages/MessageBubble.h"
#include "ui/panes/PaneFixture.h"

#include <QTest>

namespace nimbrel::testing {

// The main window on Messages over a recording transport, with a few
// threads of the test's.
struct MessagesFixture : PaneFixture {
    // The receive time is left invalid on purpose, which is the mark showThreads() looks for when
    // it dates threads.
    static MessageThread thread(const QString& id, const QString& name, qint64 unread = 0, QList<QString> addresses = {},
                                const QString& last = QStringLiteral("See you soon"))
    {
        return MessageThread {.id = id, .contactName = name, .addresses = std::move(addresses),
                              .contactSymbol = QStringLiteral("person.crop.circle.fill"), .lastMessage = last,
                              .receivedAt = QDateTime(), .unreadCount = unread, .isFromMe = false};
    }
    // Threads dated minutes before the clock's now, newest first.
    void showThreads(QList<MessageThread> threads)
    {
        // Steps of seven minutes: the first thread is 7 minutes old, the second 14, the third 21.
        // A thread that already has a valid time keeps it, so a test can place one itself.
        for (qsizetype i = 0; i < threads.size(); ++i) {
            if (!threads[i].receivedAt.isValid())
                threads[i].receivedAt = clock.now().addSecs(-60 * (i + 1) * 7);
        }
        apply(device_event::MessagesUpdated {threads});
        settle();
    }
    // The shown widgets of the kind, top to bottom.
    template <typename W>
    QList<W*> shownInOrder() const
    {
        QList<W*> shown;
        for (W* widget : pane().findChildren<W*>()) {
            // Asked relative to the pane, so a widget hidden by a parent inside the pane is left
            // out too.
            if (widget->isVisibleTo(&pane()))
                shown.append(widget);
        }
        // findChildren() follows the object tree, not the layout, so the order on screen comes
        // from each widget's y in its window.
        std::sort(shown.begin(), shown.end(), [](W* a, W* b) {
            return a->mapTo(a->window(), QPoint()).y() < b->mapTo(b->window(), QPoint()).y();
        });
        return shown;
    }
    QList<ConversationRow*> rows() const { return shownInOrder<ConversationRow>(); }
    ConversationRow* row(const QString& name) const
    {
        for (ConversationRow* shown : rows()) {
            if (shown->shown().contact.name == name)
                return shown;
        }
        return nullptr;
    }
    QStringList rowNames() const
    {
        QStringList names;
        for (ConversationRow* shown : rows())
            names.append(shown->shown().contact.name);
        return names;
    }
    ConversationView* conversation() const { return pane().findChild<ConversationView*>(); }
    QList<MessageBubble*> bubbles() const { return shownInOrder<MessageBubble>(); }
    MessageBubble* bubble(const QString& id) const
    {
        for (MessageBubble* shown : bubbles()) {
            if (shown->message().id == id)
                return shown;
        }
        return nullptr;
    }
    void type(QWidget* field, const QString& text)
    {
        // A null field fails the test but ends only this helper, and the caller runs on. The keys
        // go in at the field's caret, adding to what is there.
        ASSERT_TRUE(field);
        field->setFocus();
        QTest::keyClicks(field, text);
        settle();
    }
    template <typename Command>
    qsizetype sentCount() const
    {
        // Counts everything sent since the fixture was made, so a test that sends twice compares
        // against the running total.
        return std::count_if(transport.sentCommands.begin(), transport.sentCommands.end(),
                             [](const DeviceCommand& sent) { return std::holds_alternative<Command>(sent); });
    }
    // The phone's copy of the open conversation.
    void answer(const QString& threadId, QList<Message> messages)
    {
        apply(device_event::ConversationUpdated {threadId, std::move(messages)});
        settle();
    }
    Message message(const QString& id, const QString& text, bool mine, qint64 minutesAgo = 5) const
    {
        // Dated back from the fixture's clock, so ages stay the same however long the test runs.
        return Message {id, text, clock.now().addSecs(-60 * minutesAgo), mine, true, {}};
    }
};

} // namespace nimbrel::testing
