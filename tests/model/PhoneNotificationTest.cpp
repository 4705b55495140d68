/*
 * Checks what PhoneNotification derives from notifications: an accessibility label, the unread
 * count, a list without conversation repeats, and the demo samples. The helper makes the id from
 * the app and the title, so expected lists can be read as app/title. Demo times are compared with
 * that of the first sample and so don't depend on the clock's reading.
 */
#include "model/PhoneNotification.h"

#include "support/Ids.h"
#include "support/ManualClock.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using nimbrel::testing::idsOf;

namespace {

// isUnread stays at its default, which the counting test relies on to mean unread.
PhoneNotification notification(const char* app, const char* title, bool hidden = false)
{
    PhoneNotification n;
    n.id = QString::fromUtf8(app) + u'/' + QString::fromUtf8(title);
    n.appName = QString::fromUtf8(app);
    n.title = QString::fromUtf8(title);
    n.isContentHidden = hidden;
    return n;
}

} // namespace

TEST(PhoneNotification, AccessibilityLabelAddsAMeaningfulTitle)
{
    const QString dismiss = QStringLiteral("Dismiss");
    const QString hide = QStringLiteral("Hide");
    // Brings its own leading space, because the label adds none before it.
    const QString onMac = QStringLiteral(" on this computer");
    // The title is trimmed before it is joined on, or the newline would end up in the label.
    EXPECT_EQ(notification("Chat", " Lunch?\n").accessibilityLabel(dismiss, QString()),
              QStringLiteral("Dismiss Chat notification, Lunch?"));
    EXPECT_EQ(notification("Chat", "Lunch?").accessibilityLabel(hide, onMac),
              QStringLiteral("Hide Chat notification on this computer, Lunch?"));
    // A title that only repeats the app name tells the listener nothing new, so it is left out
    // together with its comma. A blank title is treated the same way.
    EXPECT_EQ(notification("Chat", "Chat").accessibilityLabel(dismiss, QString()),
              QStringLiteral("Dismiss Chat notification"));
    EXPECT_EQ(notification("Chat", "  ").accessibilityLabel(dismiss, QString()),
              QStringLiteral("Dismiss Chat notification"));
    // Hidden content keeps the title out of the label too, or a screen reader would speak what the
    // screen conceals.
    EXPECT_EQ(notification("Chat", "Lunch?", true).accessibilityLabel(dismiss, QString()),
              QStringLiteral("Dismiss Chat notification"));
}

TEST(PhoneNotification, CountsUnread)
{
    EXPECT_EQ(PhoneNotification::unreadCount({}), 0);
    PhoneNotification read = notification("A", "x");
    read.isUnread = false;
    EXPECT_EQ(PhoneNotification::unreadCount({notification("A", "y"), read, notification("B", "z")}), 2);
}

TEST(PhoneNotification, LeavesOutConversationRepeatsByExactLowerCasedTitle)
{
    // The first two titles differ only by a trailing space. The third is empty, while its app name
    // matches a conversation.
    const QList<PhoneNotification> list {notification("Reminders", "Reminders"), notification("Reminders", "Reminders "),
                                         notification("Reminders", ""), notification("Phone", "+15550100")};
    EXPECT_EQ(PhoneNotification::excludingConversations(list, {}), list);
    // Titles are lower-cased but not trimmed, so the one with the trailing space doesn't match and
    // stays. App names aren't compared, which is why the entry with the empty title stays too.
    EXPECT_EQ(idsOf(PhoneNotification::excludingConversations(
                  list, {QStringLiteral("reminders"), QStringLiteral("+15550100")})),
              QStringList({QStringLiteral("Reminders/Reminders "), QStringLiteral("Reminders/")}));
}

TEST(PhoneNotification, DemoSamplesFollowTheScript)
{
    nimbrel::testing::ManualClock clock;
    const QList<PhoneNotification>& samples = PhoneNotification::demoSamples(clock);
    ASSERT_EQ(samples.size(), 6);
    EXPECT_EQ(PhoneNotification::unreadCount(samples), 2);
    // Together with the count of 2, this means the other four samples are read.
    EXPECT_TRUE(samples[0].isUnread && samples[1].isUnread);
    const qint64 secondsAgo[] = {120, 840, 2'820, 5'700, 10'800, 90'000};
    for (qsizetype i = 0; i < samples.size(); ++i) {
        // Sample 0 is 120 seconds old, so sample 1 is expected at 120 - 840 = -720, twelve minutes
        // before it.
        EXPECT_EQ(samples[0].receivedAt.secsTo(samples[i].receivedAt), 120 - secondsAgo[i]);
        const bool replies = i == 0 || i == 4; // the messaging app and the messenger
        // A reply id and the action to mark as read come together, and only in these two samples.
        EXPECT_EQ(samples[i].replyId.has_value(), replies);
        EXPECT_EQ(samples[i].actions, replies ? QList<QString>({QStringLiteral("Mark as read")}) : QList<QString>());
        EXPECT_TRUE(samples[i].isClearable);
        EXPECT_NE(samples[i].appSymbol, QStringLiteral("bell.fill"));
    }
}
