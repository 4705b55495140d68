// The Notifications pane over the real transport, paired with the stand-in
// phone on loopback: what the user does arrives as the phone's packets.
#include "base/ObservedSettings.h"
#include "StandInHub.h"
#include "base/Worker.h"
#include "network/TransportFixture.h"
#include "ui/kit/BorderedButton.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/ImageCache.h"
#include "ui/kit/KeyedList.h"
#include "ui/kit/TextField.h"
#include "ui/panes/NotificationRow.h"
#include "ui/panes/NotificationsPane.h"
#include "support/ActiveWindow.h"
#include "support/NoShell.h"
#include "support/ThemeFixture.h"

#include <QJsonArray>
#include <QTest>

using namespace nimbrel;
using namespace nimbrel::testing;
using namespace Qt::StringLiterals;

namespace {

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


class StandInNotifications : public TransportFixture {
protected:
    ThemeFixture look;
    ObservedSettings observed {settings};
    NoShell shell;
    ImageCache images;
    Worker worker;
    std::unique_ptr<StandInHub> hub;
    std::unique_ptr<NotificationsPane> pane;
    std::optional<StandInPhone::Answered> link;

    void SetUp() override
    {
        TransportFixture::SetUp();
        hub = std::make_unique<StandInHub>(*transport, clock, settings,
                                           AppFolders {folder.file(u"data"_s), folder.file(u"cache"_s)});
        link = pairAccepted({chatNotification(), chatNotification(u"n2"_s)});
        ASSERT_TRUE(link);
        ASSERT_TRUE(driveUntil([&] { return hub->listsNotifications(); }));
        pass(10s);
        Background<bool> drained([&] {
            while (link->connection->receiveLine(100ms)) {
            }
            return true;
        });
        drained.wait();
        pane = std::make_unique<NotificationsPane>(PaneContext {.theme = look.theme,
                                                                .hub = hub->hub(),
                                                                .images = images,
                                                                .worker = worker,
                                                                .settings = observed,
                                                                .shell = shell,
                                                                .pairDevice = [] {},
                                                                .exploreDemo = {},
                                                                .openLink = [](const QUrl&) { return true; }});
        pane->resize(520, 640);
        ASSERT_TRUE(showActive(*pane));
        QCoreApplication::processEvents();
        pane->list()->layoutNow();
        ASSERT_TRUE(row() && row(u"n2"_s));
    }
    void TearDown() override
    {
        pane.reset();
        hub.reset();
    }
    NotificationRow* row(const QString& id = u"n1"_s) const { return pane->row(id); }
    std::optional<QJsonObject> phoneReads(const QString& type)
    {
        Background<std::optional<QJsonObject>> side([&] { return readUntil(*link->connection, type, 5s); });
        return side.wait(7s).value_or(std::nullopt);
    }

};

} // namespace

TEST_F(StandInNotifications, AReplyTypedInTheRowReachesThePhone)
{
    row()->toggleReply();
    QCoreApplication::processEvents();
    TextField* field = row()->replyField();
    ASSERT_TRUE(field);
    QTest::keyClicks(field, u"  yes, at noon "_s);
    QTest::keyClick(field, Qt::Key_Return);
    const std::optional<QJsonObject> sent = phoneReads(u"kdeconnect.notification.reply"_s);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->value(u"body"_s).toObject(),
              (QJsonObject {{u"requestReplyId"_s, u"r1"_s}, {u"message"_s, u"yes, at noon"_s}}));
}

TEST_F(StandInNotifications, DismissAndAnActionReachThePhone)
{
    QTest::mouseClick(row()->actionButtons().first(), Qt::LeftButton);
    const std::optional<QJsonObject> action = phoneReads(u"kdeconnect.notification.action"_s);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->value(u"body"_s).toObject(),
              (QJsonObject {{u"key"_s, u"n1"_s}, {u"action"_s, u"Mark read"_s}}));

    QTest::mouseClick(row(u"n2"_s)->dismissButton(), Qt::LeftButton);
    const std::optional<QJsonObject> dismiss = phoneReads(u"kdeconnect.notification.request"_s);
    ASSERT_TRUE(dismiss);
    EXPECT_EQ(dismiss->value(u"body"_s).toObject().value(u"cancel"_s), u"n2"_s);
}
