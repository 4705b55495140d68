/*
 * Checks the step between the hub's banner requests and the desktop's notification server, which a
 * recording double plays here. Requests pass the switch for their category, then have their
 * content hidden or filled in, and reach the double only while a server is available. In the other
 * direction, the double's signals carry replies and reply requests to the hooks set on the
 * notifier, and a failed reply comes back as a banner of its own.
 */
#include "RecordingDesktop.h"

#include "hub/DesktopNotifier.h"
#include "support/TempFolder.h"
#include "support/Waiting.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using nimbrel::testing::RecordingBanners;

namespace {

// The order of the members matters: the settings file lives in the folder, and the notifier is
// built from the banners and the settings. Members are destroyed in reverse, so the notifier goes
// before the things it was built from.
struct Fixture {
    nimbrel::testing::TempFolder folder;
    Settings settings {folder.file(QStringLiteral("Nimbrel.conf"))};
    RecordingBanners banners;
    DesktopNotifier notifier {banners, settings};
};

// By default a request that passes as it is: it has a title, its content is not hidden, and it can
// be answered. Each test changes just the field it is about.
BannerRequest request(BannerRequest::Category category = BannerRequest::Category::standard)
{
    return BannerRequest {QStringLiteral("n1"), QStringLiteral("Chat"), QStringLiteral("Ana"), QStringLiteral("Lunch?"),
                          false, category, true};
}

} // namespace

TEST(DesktopNotifier, EachCategoryHasItsOwnSwitch)
{
    // An empty optional leaves the key unwritten, so the row tests the default rather than a
    // stored value.
    struct Case {
        std::optional<bool> standard;
        std::optional<bool> message;
        bool standardShown;
        bool messageShown;
    };
    // With nothing stored, standard banners are on and message banners are off. The other two rows
    // set the switches to opposite values, so a notifier that read the wrong key would fail in
    // both.
    const Case cases[] {
        {std::nullopt, std::nullopt, true, false},
        {false, true, false, true},
        {true, false, true, false},
    };
    for (const Case& c : cases) {
        Fixture f;
        if (c.standard)
            f.settings.setFlag(BannerRequest::standardBannersKey, *c.standard);
        if (c.message)
            f.settings.setFlag(BannerRequest::messageBannersKey, *c.message);
        f.notifier.postBanner(request(BannerRequest::Category::standard));
        EXPECT_EQ(f.banners.posted.size(), c.standardShown ? 1 : 0);
        // Emptied so that the next count covers the message banner alone.
        f.banners.posted.clear();
        f.notifier.postBanner(request(BannerRequest::Category::message));
        EXPECT_EQ(f.banners.posted.size(), c.messageShown ? 1 : 0);
    }
}

TEST(DesktopNotifier, HiddenContentShowsOnlyTheAppAndNoReplyField)
{
    Fixture f;
    BannerRequest hidden = request();
    hidden.isContentHidden = true;
    f.notifier.postBanner(hidden);
    BannerRequest untitled = request();
    untitled.title.clear();
    f.notifier.postBanner(untitled);
    f.notifier.postBanner(request());
    ASSERT_EQ(f.banners.posted.size(), 3);
    // The hidden request must leak neither "Ana" nor "Lunch?": the app's name takes the title's
    // place and a fixed text the body's. It also loses the reply field, although the request asked
    // for one.
    EXPECT_EQ(f.banners.posted[0].title, u"Chat");
    EXPECT_EQ(f.banners.posted[0].body, u"New notification");
    EXPECT_FALSE(f.banners.posted[0].offersReply);
    // Without a title the app's name moves up into its place, which is why the subtitle is then
    // left empty. The third banner has a title, so there the app's name is the subtitle.
    EXPECT_EQ(f.banners.posted[1].title, u"Chat");
    EXPECT_TRUE(f.banners.posted[1].subtitle.isEmpty()) << "the app's name is not repeated";
    EXPECT_EQ(f.banners.posted[2].subtitle, u"Chat");
    EXPECT_TRUE(f.banners.posted[2].offersReply);
}

TEST(DesktopNotifier, ThePermissionIsWhetherAServerRunsAndEachChangeIsReportedOnce)
{
    Fixture f;
    QList<DesktopNotificationAuthorization> reports;
    f.notifier.refreshAuthorization();
    EXPECT_TRUE(reports.isEmpty()) << "nothing is reported before start";
    f.notifier.start([&](DesktopNotificationAuthorization a) { reports.append(a); });
    f.notifier.start([&](DesktopNotificationAuthorization) { ADD_FAILURE() << "a second start is ignored"; });
    EXPECT_EQ(f.banners.starts, 1);
    // The state is the same as the one start() reported, so this must add no entry to reports.
    f.notifier.refreshAuthorization();
    f.banners.setAvailable(false);
    // Posted while there is no server. The request is dropped rather than queued: posted is still
    // empty at the end, after the server has come back.
    f.notifier.postBanner(request());
    f.banners.setAvailable(true);
    // start() gives the first entry, and the two calls of setAvailable() give the others. The
    // refreshes before and after start() add none.
    EXPECT_EQ(reports, (QList<DesktopNotificationAuthorization> {DesktopNotificationAuthorization::authorized,
                                                                 DesktopNotificationAuthorization::unavailable,
                                                                 DesktopNotificationAuthorization::authorized}));
    EXPECT_TRUE(f.banners.posted.isEmpty()) << "without a server nothing is posted";
}

TEST(DesktopNotifier, AReplyThatFailsShowsWhyInOneReplyNotSentBanner)
{
    Fixture f;
    // No reply hook is set yet, so the reply has nowhere to go and the notifier falls back on its
    // own wording for the reason.
    f.notifier.deliverReply(QStringLiteral("n1"), QStringLiteral("hi"));
    ASSERT_EQ(f.banners.posted.size(), 1);
    EXPECT_EQ(f.banners.posted[0].id, DesktopNotifier::replyFailureId);
    EXPECT_EQ(f.banners.posted[0].title, u"Reply not sent");
    EXPECT_EQ(f.banners.posted[0].body, u"Your phone isn't connected, or that notification is no longer on it.");

    QList<QPair<QString, QString>> hooked;
    // The hook answers with nothing on success and with the reason on failure. This one never
    // suspends, so its answer is there as soon as the signal has been handled and no event loop is
    // needed.
    f.notifier.onReply = [&](QString id, QString text) -> QCoro::Task<std::optional<QString>> {
        hooked.append({id, text});
        co_return text == u"ok" ? std::nullopt : std::optional(QStringLiteral("why"));
    };
    Q_EMIT f.banners.replied(QStringLiteral("n1"), QStringLiteral("ok"));
    Q_EMIT f.banners.replied(QStringLiteral("n1"), QStringLiteral(" no "));
    // The text reaches the hook just as it was typed, with the spaces around " no " kept.
    EXPECT_EQ(hooked, (QList<QPair<QString, QString>> {{QStringLiteral("n1"), QStringLiteral("ok")},
                                                       {QStringLiteral("n1"), QStringLiteral(" no ")}}));
    // One banner was there from the reply without a hook. "ok" adds none and " no " adds one,
    // whose body is the hook's reason instead of the fallback text.
    ASSERT_EQ(f.banners.posted.size(), 2);
    EXPECT_EQ(f.banners.posted[1].body, u"why");

    QString field;
    f.notifier.showReplyField = [&](const QString& id) { field = id; };
    Q_EMIT f.banners.replyRequested(QStringLiteral("n1"));
    EXPECT_EQ(field, u"n1");
}
