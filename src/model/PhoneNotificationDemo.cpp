/*
 * Turns a fixed table into notifications on the first call and returns that same list by reference
 * on each call. The first caller's clock therefore sets the dates for the rest of the run, and
 * clocks passed later are not read.
 */
#include "model/PhoneNotification.h"

#include "base/Clock.h"

namespace nimbrel {

const QList<PhoneNotification>& PhoneNotification::demoSamples(const Clock& clock)
{
    // The initialiser of a function-local static runs once, so `clock.now()` is read once and all
    // samples are dated from the same moment.
    static const QList<PhoneNotification> samples = [now = clock.now()] {
        struct Sample {
            const char* id;
            const char* app;
            const char* symbol;
            const char* title;
            const char* body;
            // Kept as an age, not a date: 5'700 is 95 minutes and 90'000 is 25 hours.
            qint64 secondsAgo;
            bool unread;
            bool canReply;
        };
        const Sample table[] = {
            {"n-messages", "Messages", "message.fill", "Priya", "Running ten minutes late, save me a seat!", 120,
             true, true},
            {"n-mail", "Mail", "envelope.fill", "Invoice for April", "Your monthly statement is ready to view.", 840,
             true, false},
            {"n-team", "Team Chat", "bubble.left.and.bubble.right.fill", "#design",
             "Noor: the new icons are up for review", 2'820, false, false},
            {"n-calendar", "Calendar", "calendar", "Dentist", "Tomorrow at 09:30", 5'700, false, false},
            {"n-messenger", "Messenger", "paperplane.fill", "Tom", "Are we still on for the hike on Sunday?", 10'800,
             false, true},
            {"n-photos", "Photos", "photo.fill", "New memories", "A look back at your weekend by the sea", 90'000,
             false, false},
        };
        QList<PhoneNotification> list;
        for (const Sample& sample : table) {
            // Fields not set below keep their defaults: the sample is clearable, its content is
            // shown and it has no icon, which leaves `appSymbol` to be displayed.
            PhoneNotification notification;
            notification.id = QString::fromLatin1(sample.id);
            notification.appName = QString::fromUtf8(sample.app);
            notification.appSymbol = QString::fromLatin1(sample.symbol);
            notification.title = QString::fromUtf8(sample.title);
            notification.body = QString::fromUtf8(sample.body);
            // The age is negated to go back in time: 120 gives two minutes before `now`.
            notification.receivedAt = now.addSecs(-sample.secondsAgo);
            notification.isUnread = sample.unread;
            if (sample.canReply) {
                // "n-messages" gets the reply id "n-messages-reply". Samples that cannot be
                // answered keep no reply id and no action buttons.
                notification.replyId = notification.id + QStringLiteral("-reply");
                notification.actions = {QStringLiteral("Mark as read")};
            }
            list.append(notification);
        }
        return list;
    }();
    return samples;
}

} // namespace nimbrel
