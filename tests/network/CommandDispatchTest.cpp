#include "TransportFixture.h"

#include "support/DescriptorWatch.h"

#include <unistd.h>

using namespace nimbrel;
using namespace nimbrel::testing;
namespace de = device_event;
namespace dc = device_command;

using CommandDispatch = TransportFixture;

TEST_F(CommandDispatch, LocalEditsWithoutAPhoneChangeNothing)
{
    const QList<DeviceCommand> commands {
        dc::HideNotificationLocally {QStringLiteral("n")}, dc::SetNotificationAlerts {},
        dc::DismissMissedCall {QStringLiteral("c")},       dc::RemoveFileRowLocally {QStringLiteral("f")},
        dc::HideThreadLocally {QStringLiteral("1")},       dc::UnhideThreadLocally {QStringLiteral("1")},
        dc::HideThreadsLocally {{QStringLiteral("1")}},    dc::UnhideThreadsLocally {{QStringLiteral("1")}},
        dc::MarkThreadReadLocally {QStringLiteral("1")},   dc::MarkThreadUnreadLocally {QStringLiteral("1")},
        dc::ClearCallHistory {},                           dc::DismissCurrentCall {},
        dc::ClearFileRowsLocally {},                       dc::UnhideAllThreadsLocally {},
        dc::ClearReadOverridesLocally {},                  dc::SetNotificationPolicies {},
        dc::RingPhone {},                                  dc::MuteRinger {},
        dc::RefreshConversations {},                       dc::RefreshNotifications {},
        dc::DismissNotification {QStringLiteral("n")},     dc::OpenConversation {QStringLiteral("1")},
        dc::CancelPairing {},                              dc::SetLinkExpectation {true},
        dc::RestorePairing {},
    };
    for (const DeviceCommand& command : commands)
        run(command);
    // Checked once after the whole list, so a single event from any of the commands fails the
    // test.
    EXPECT_TRUE(events.isEmpty());
    EXPECT_FALSE(settings.contains(QStringLiteral("messageThreadOverrides")));
}

TEST_F(CommandDispatch, WithoutALinkPhotosAreUnavailableAndSharesAndFilesAreRefused)
{
    run(dc::RefreshPhotos {});
    // An assertion rather than an expectation, since events[0] is read next and must exist.
    ASSERT_EQ(events.size(), 1);
    EXPECT_TRUE(std::holds_alternative<photo_library_status::Unavailable>(
        std::get<de::PhotosUpdated>(events[0]).library.status));

    QCoro::Task<bool> sharing = transport->share(ShareTarget {ShareTarget::Kind::text, QStringLiteral("x")});
    EXPECT_EQ(finish(std::move(sharing)), false);
    QCoro::Task<bool> clipboard = transport->sendClipboard(QStringLiteral("x"));
    EXPECT_EQ(finish(std::move(clipboard)), false);
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    // Set up while the read end is still open and before shareFile gets it, so that the closing
    // can be seen afterwards.
    const nimbrel::testing::DescriptorWatch handedOver(pipe[0]);
    // shareFile takes over pipe[0] even when it refuses for want of a link. That is why the test
    // closes only pipe[1]: a second close of the read end could hit a descriptor number already in
    // use for something else.
    QCoro::Task<bool> file = transport->shareFile(QStringLiteral("a.txt"), 1, pipe[0]);
    EXPECT_EQ(finish(std::move(file)), false);
    EXPECT_TRUE(handedOver.closed()); // closed for the caller
    ::close(pipe[1]);
}

TEST_F(CommandDispatch, DiscoveryCommandsReachDiscovery)
{
    run(dc::ReconnectNow {}); // nothing paired: only discovery
    run(dc::StartDiscovery {});
    run(dc::StopDiscovery {});
    // ReconnectNow with nothing paired and StartDiscovery start the finder once each, which makes
    // two.
    EXPECT_EQ(finder.starts, 2);
    EXPECT_EQ(finder.broadcastStops, 1);
    // A phone seen by discovery comes out as a Discovered event with the device unchanged, and it
    // is the only event so far: the three commands above added none.
    finder.see(phoneDevice());
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(std::get<de::Discovered>(events[0]).device, phoneDevice());
}

TEST_F(CommandDispatch, RingAndMuteReachThePhone)
{
    std::optional<StandInPhone::Answered> link = pairAccepted();
    ASSERT_TRUE(link);
    run(dc::RingPhone {});
    run(dc::MuteRinger {});
    // The phone's side reads in the background. It awaits the two packet types in the order in
    // which the commands were run.
    Background<QStringList> side([&] {
        QStringList types;
        for (const auto& type : {QStringLiteral("kdeconnect.findmyphone.request"), QStringLiteral("kdeconnect.telephony.request_mute")}) {
            if (readUntil(*link->connection, type))
                types.append(type);
        }
        return types;
    });
    // If the wait yields nothing, the empty list makes the size check fail instead of an empty
    // optional being dereferenced.
    EXPECT_EQ(side.wait().value_or(QStringList()).size(), 2);
}
