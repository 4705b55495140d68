// The Notifications pane over the stand-in phone: a reply, a dismiss and an
// action arrive as the phone's packets.
#include "StandInPaneFixture.h"
#include "ui/kit/BorderedButton.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/KeyedList.h"
#include "ui/kit/TextField.h"
#include "ui/panes/NotificationRow.h"
#include "ui/panes/NotificationsPane.h"
#include "support/ActiveWindow.h"

#include <QJsonArray>
#include <QTest>

using namespace nimbrel;
using namespace nimbrel::testing;
using namespace Qt::StringLiterals;

namespace {

// Builds a clearable notification that can be replied to and has one action. Only the id varies
// between calls, so a packet the phone gets back can be told apart by n1 or n2, while r1 and the
// action's label are the same for both.
QByteArray chatNotification(const QString& id = u"n1"_s)
{
    return phonePacket(u"kdeconnect.notification"_s,
                       {{u"id"_s, id},
                        {u"appName"_s, u"Chat"_s},
                        {u"title"_s, u"Ann"_s},
                        {u"text"_s, u"lunch?"_s},
                        {u"time"_s, u"1000"_s},
                        {u"isClearable"_s, true},
                        {u"requestReplyId"_s, u"r1"_s},
                        {u"actions"_s, QJsonArray {u"Mark read"_s}}});
}


class StandInNotifications : public StandInPaneFixture {
protected:
    std::unique_ptr<NotificationsPane> pane;

    void SetUp() override
    {
        TransportFixture::SetUp();
        // The condition holds as soon as one notification is visible, so it doesn't prove that
        // both have arrived. The check for both rows at the end of the set-up does that.
        pairSending({chatNotification(), chatNotification(u"n2"_s)},
                    [](const StandInHub& hub) { return hub.listsNotifications(); });
        if (HasFatalFailure())
            return;
        pane = std::make_unique<NotificationsPane>(context());
        pane->resize(520, 640);
        ASSERT_TRUE(showActive(*pane));
        QCoreApplication::processEvents();
        // Lays the list out at once, because the rows are looked up right after.
        pane->list()->layoutNow();
        ASSERT_TRUE(row() && row(u"n2"_s));
    }
    void TearDown() override
    {
        pane.reset();
        hub.reset();
    }
    // Asks the pane at each call, so the tests keep no pointer to a row while events are
    // processed.
    NotificationRow* row(const QString& id = u"n1"_s) const { return pane->row(id); }
};

} // namespace

TEST_F(StandInNotifications, AReplyTypedInTheRowReachesThePhone)
{
    row()->toggleReply();
    QCoreApplication::processEvents();
    TextField* field = row()->replyField();
    ASSERT_TRUE(field);
    // The spaces at both ends are there on purpose: the packet has to carry the message without
    // them.
    QTest::keyClicks(field, u"  yes, at noon "_s);
    QTest::keyClick(field, Qt::Key_Return);
    const std::optional<QJsonObject> sent = phoneReads(u"kdeconnect.notification.reply"_s);
    ASSERT_TRUE(sent);
    // The whole body is compared, so a surplus key fails too. The reply is addressed by the
    // notification's reply id, r1, and not by its own id, n1.
    EXPECT_EQ(sent->value(u"body"_s).toObject(),
              (QJsonObject {{u"requestReplyId"_s, u"r1"_s}, {u"message"_s, u"yes, at noon"_s}}));
}

TEST_F(StandInNotifications, DismissAndAnActionReachThePhone)
{
    // The notification has a single action, so the first button is Mark read. Its packet names the
    // notification under "key" and the action by its label.
    QTest::mouseClick(row()->actionButtons().first(), Qt::LeftButton);
    const std::optional<QJsonObject> action = phoneReads(u"kdeconnect.notification.action"_s);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->value(u"body"_s).toObject(),
              (QJsonObject {{u"key"_s, u"n1"_s}, {u"action"_s, u"Mark read"_s}}));

    // The other row is dismissed, so the id in the packet shows that the button acts on its own
    // row and not on the first one.
    QTest::mouseClick(row(u"n2"_s)->dismissButton(), Qt::LeftButton);
    const std::optional<QJsonObject> dismiss = phoneReads(u"kdeconnect.notification.request"_s);
    ASSERT_TRUE(dismiss);
    EXPECT_EQ(dismiss->value(u"body"_s).toObject().value(u"cancel"_s), u"n2"_s);
}
