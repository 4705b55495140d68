#include "model/Message.h"
#include "model/MessageThread.h"

#include "base/Clock.h"

#include <cmath>
#include <span>

// The demo phone's scripted conversations.
namespace nimbrel {

namespace {

struct ScriptEntry {
    const char* text;
    qint64 minutesBefore; // before the thread's newest message
    bool isFromMe;
};

struct FallbackEntry {
    const char* text;
    qint64 secondsAgo;
};

// Alternately incoming and own, the first and the last incoming.
constexpr FallbackEntry fallbackConversation[] = {
    {"Morning! Are you around this weekend?", 86'400},
    {"Hey! Saturday works, Sunday I'm at my sister's.", 86'100},
    {"Saturday it is. Market and then lunch?", 85'800},
    {"Perfect. The usual café?", 85'500},
    {"Yes! Did you finish the book I lent you?", 36'000},
    {"Two chapters left, no spoilers please", 35'700},
    {"My lips are sealed \U0001F910", 18'000},
    {"Can you send me the photos from the hike?", 17'700},
    {"Uploading them now, there are loads", 7'200},
    {"Got them, the one at the summit is great", 6'900},
    {"Right? I'm framing that one", 3'600},
    {"What time on Saturday?", 3'300},
    {"10 at the market entrance?", 1'800},
    {"Works for me", 1'200},
    {"I'll bring the tote bags", 600},
    {"See you then!", 240},
    {"Can't wait \U0001F60A", 120},
};

struct DemoThread {
    const char* tag;
    const char* name;
    const char* symbol;
    qint64 secondsAgo;
    qint64 unreadCount;
    std::span<const ScriptEntry> script; // empty: the fallback conversation
};

constexpr ScriptEntry familyScript[] = {
    {"Did you get home okay?", 95, false},
    {"Yes, all good, thanks for dinner!", 90, true},
    {"Don't forget Grandad's birthday on Friday", 0, false},
};
constexpr ScriptEntry colleagueScript[] = {
    {"Can you look over the slides before 3?", 42, false},
    {"Sure, sending notes in a bit", 40, true},
    {"Thanks, you're a star", 12, false},
    {"Notes are in the doc", 0, true},
};
constexpr ScriptEntry groupScript[] = {
    {"Sam: The wall opens at 7 tonight", 65, false},
    {"I'm in!", 60, true},
    {"Ana: Bringing the spare harness", 0, false},
};
constexpr ScriptEntry deliveryScript[] = {
    {"Your order has been received", 35, false},
    {"Your rider is on the way", 20, false},
    {"Your order has been delivered. Enjoy your meal!", 0, false},
};
constexpr ScriptEntry friendScript[] = {
    {"Thanks for the book recommendation", 130, false},
    {"You're welcome! Let me know what you think", 125, true},
    {"Halfway through, loving it", 4, false},
    {"Told you \U0001F604", 0, true},
};

// The transport's demo adds a photo to the first message and a clip to the last.
constexpr ScriptEntry tripScript[] = {
    {"Made it to the coast!", 50, false},
    {"Wow, jealous. Send more", 45, true},
    {"The waves tonight", 0, false},
};

const DemoThread demoThreadTable[] = {
    {"maya", "Maya Chen", "person.crop.circle.fill", 120, 2, {}},
    {"mum", "Mum", "person.crop.circle.fill", 1'260, 1, familyScript},
    {"jonas", "Jonas Berg", "person.crop.circle.fill", 3'300, 0, colleagueScript},
    {"climb", "Climbing crew", "person.2.circle.fill", 8'400, 0, groupScript},
    {"food", "QuickBite", "bag.circle.fill", 19'200, 0, deliveryScript},
    {"trip", "Noor Haddad", "person.crop.circle.fill", 43'200, 0, tripScript},
    {"leo", "Leo Park", "person.crop.circle.fill", 96'000, 0, friendScript},
};

QString demoThreadId(const DemoThread& thread)
{
    return QStringLiteral("m-") + QLatin1String(thread.tag);
}

// The fallback conversation as a script: minutes before its last message.
QList<ScriptEntry> fallbackScript()
{
    const qint64 lastSecondsAgo = std::end(fallbackConversation)[-1].secondsAgo;
    QList<ScriptEntry> script;
    for (qsizetype i = 0; i < qsizetype(std::size(fallbackConversation)); ++i) {
        const FallbackEntry& entry = fallbackConversation[i];
        const qint64 minutes = std::lround(double(entry.secondsAgo - lastSecondsAgo) / 60.0);
        script.append({entry.text, minutes, i % 2 == 1});
    }
    return script;
}

QList<ScriptEntry> scriptOf(const QString& threadId)
{
    for (const DemoThread& thread : demoThreadTable) {
        if (demoThreadId(thread) == threadId && !thread.script.empty())
            return QList<ScriptEntry>(thread.script.begin(), thread.script.end());
    }
    return fallbackScript();
}

} // namespace

const QList<Message>& Message::demoConversation(const Clock& clock)
{
    static const QList<Message> conversation = [now = clock.now()] {
        QList<Message> messages;
        for (qsizetype i = 0; i < qsizetype(std::size(fallbackConversation)); ++i) {
            const FallbackEntry& entry = fallbackConversation[i];
            messages.append(Message {QStringLiteral("s%1").arg(i + 1), QString::fromUtf8(entry.text),
                                     now.addSecs(-entry.secondsAgo), i % 2 == 1, true, {}});
        }
        return messages;
    }();
    return conversation;
}

QList<Message> Message::demoMessages(const MessageThread& thread)
{
    const QList<ScriptEntry> script = scriptOf(thread.id);
    qsizetype lastOwn = -1;
    for (qsizetype i = 0; i < script.size(); ++i) {
        if (script[i].isFromMe)
            lastOwn = i;
    }
    QList<Message> messages;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const ScriptEntry& entry = script[i];
        const bool isRead = entry.isFromMe || thread.unreadCount == 0 || i < lastOwn;
        messages.append(Message {thread.id + u'-' + QString::number(i), QString::fromUtf8(entry.text),
                                 thread.receivedAt.addSecs(-entry.minutesBefore * 60), entry.isFromMe, isRead, {}});
    }
    return messages;
}

const QList<MessageThread>& MessageThread::demoThreads(const Clock& clock)
{
    static const QList<MessageThread> threads = [now = clock.now()] {
        QList<MessageThread> list;
        for (const DemoThread& demo : demoThreadTable) {
            const QString id = demoThreadId(demo);
            const QList<ScriptEntry> script = scriptOf(id);
            list.append(MessageThread {
                .id = id,
                .contactName = QString::fromUtf8(demo.name),
                .addresses = {},
                .contactSymbol = QLatin1String(demo.symbol),
                .lastMessage = QString::fromUtf8(script.last().text),
                .receivedAt = now.addSecs(-demo.secondsAgo),
                .unreadCount = demo.unreadCount,
                .isFromMe = script.last().isFromMe,
            });
        }
        return list;
    }();
    return threads;
}

} // namespace nimbrel
