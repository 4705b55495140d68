#include "PairedPhoneFixture.h"

#include <QFile>
#include <QFileInfo>

using namespace nimbrel;
using namespace nimbrel::testing;
namespace de = device_event;

namespace {

const QString requestType = QStringLiteral("kdeconnect.sms.request_attachment");
const QString fileType = QStringLiteral("kdeconnect.sms.attachment_file");

class MmsParts : public PairedPhoneFixture {
protected:
    void SetUp() override
    {
        PairedPhoneFixture::SetUp();
        pass(7s); // the first requests after pairing are over
        phoneReadsAll(requestType);
    }
    // A picture message in thread 7 with one part of each identifier.
    void phoneHasPictureMessage(const QStringList& parts)
    {
        QJsonArray attachments;
        for (qsizetype i = 0; i < parts.size(); ++i)
            attachments.append(QJsonObject {{QStringLiteral("part_id"), i + 1},
                                            {QStringLiteral("mime_type"), QStringLiteral("image/jpeg")},
                                            {QStringLiteral("unique_identifier"), parts[i]}});
        const QJsonObject message {
            {QStringLiteral("_id"), 1}, {QStringLiteral("thread_id"), 7},
            {QStringLiteral("addresses"), QJsonArray {QJsonObject {{QStringLiteral("address"), QStringLiteral("+15550100")}}}},
            {QStringLiteral("body"), QString()}, {QStringLiteral("date"), clock.now().toSecsSinceEpoch() * 1000},
            {QStringLiteral("type"), 1}, {QStringLiteral("read"), 1}, {QStringLiteral("sub_id"), 1},
            {QStringLiteral("event"), 1}, {QStringLiteral("attachments"), attachments}};
        phoneSends(phonePacket(QStringLiteral("kdeconnect.sms.messages"),
                               {{QStringLiteral("version"), 2}, {QStringLiteral("messages"), QJsonArray {message}}}));
        ASSERT_TRUE(waitForEvent<de::MessagesUpdated>());
    }
    void ask(const QString& part, std::optional<QString> mime = QStringLiteral("image/jpeg"), qint64 partId = 1)
    {
        run(device_command::RequestAttachment {QStringLiteral("7"), partId, part, std::move(mime)});
    }
    std::unique_ptr<PayloadOffer> phoneOffers(const QString& part, PayloadPlan plan)
    {
        return phoneAnnounces(fileType, {{QStringLiteral("filename"), part}}, std::move(plan));
    }
    // The part's local file in the open conversation; empty while there is none.
    QUrl shownFile(const QString& part) const
    {
        const QList<de::ConversationUpdated> updates = eventsOf<de::ConversationUpdated>();
        if (updates.isEmpty())
            return {};
        for (const Message& message : updates.last().messages) {
            for (const MessageAttachment& attachment : message.attachments) {
                if (attachment.uniqueIdentifier == part)
                    return attachment.localURL.value_or(QUrl());
            }
        }
        return {};
    }
    QStringList askedParts()
    {
        QStringList parts;
        for (const QJsonObject& body : phoneReadsAll(requestType))
            parts.append(body.value(QStringLiteral("unique_identifier")).toString());
        return parts;
    }
};

} // namespace

TEST_F(MmsParts, APartIsAskedForOnceAndFetchedIntoTheOpenConversation)
{
    phoneHasPictureMessage({QStringLiteral("u1")});
    run(device_command::OpenConversation {QStringLiteral("7")});
    ask(QStringLiteral("u1"));
    ask(QStringLiteral("u1"));
    const QList<QJsonObject> asked = phoneReadsAll(requestType);
    EXPECT_EQ(asked, (QList<QJsonObject> {{{QStringLiteral("part_id"), 1}, {QStringLiteral("unique_identifier"), QStringLiteral("u1")}}}));

    const QByteArray picture = pictureBytes(9, 100000);
    auto offer = phoneOffers(QStringLiteral("u1"), {.content = picture});
    ASSERT_TRUE(offer);
    ASSERT_TRUE(spinUntil([&] { return shownFile(QStringLiteral("u1")).isValid(); }, patience));
    const QString file = shownFile(QStringLiteral("u1")).toLocalFile();
    EXPECT_EQ(QFileInfo(file).suffix(), QStringLiteral("jpg"));
    QFile stored(file);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), picture);
    EXPECT_TRUE(eventsOf<de::AttachmentFetchFailed>().isEmpty());
}

TEST_F(MmsParts, AnUnusableOfferFailsTheFetchAndItCanBeAskedAgain)
{
    phoneHasPictureMessage({QStringLiteral("u1")});
    ask(QStringLiteral("u1"));
    EXPECT_EQ(askedParts(), QStringList {QStringLiteral("u1")});
    // Larger than a part may be: refused, and the phone's port is left to expire.
    auto offer = phoneOffers(QStringLiteral("u1"), {.size = 64 * 1024 * 1024 + 1});
    ASSERT_TRUE(offer);
    ASSERT_TRUE(waitForEvent<de::AttachmentFetchFailed>());
    EXPECT_EQ(eventsOf<de::AttachmentFetchFailed>()[0].uniqueIdentifier, QStringLiteral("u1"));
    offer->stop();
    EXPECT_FALSE(offer->outcome().connected);

    ask(QStringLiteral("u1"));
    EXPECT_EQ(askedParts(), QStringList {QStringLiteral("u1")});
    // An announcement nobody asked for is ignored.
    auto unasked = phoneOffers(QStringLiteral("other"), {.content = pictureBytes(1)});
    ASSERT_TRUE(unasked);
    pass(1s);
    unasked->stop();
    EXPECT_FALSE(unasked->outcome().connected);
    EXPECT_EQ(eventsOf<de::AttachmentFetchFailed>().size(), 1);
}

// A part whose fetch the link's end made stale, and one still awaited when
// the link ended, are asked for again on the next link.
TEST_F(MmsParts, FetchesOfALinkThatEndedAreAskedAgainOnTheNext)
{
    phoneHasPictureMessage({QStringLiteral("u1"), QStringLiteral("u2")});
    ask(QStringLiteral("u1"), QStringLiteral("image/jpeg"), 1);
    ask(QStringLiteral("u2"), QStringLiteral("image/jpeg"), 2);
    EXPECT_EQ(askedParts(), (QStringList {QStringLiteral("u1"), QStringLiteral("u2")}));
    auto slow = phoneOffers(QStringLiteral("u1"), {.content = pictureBytes(2, 8192), .pauseAfter = 100, .pauseFor = 1500ms});
    ASSERT_TRUE(slow);
    ASSERT_TRUE(pollUntil([&] { return slow->paused(); })); // the transfer is under way

    relink();
    EXPECT_TRUE(slow->outcome().connected);
    pass(7s); // the new link's first requests, and the stale transfer's end
    EXPECT_TRUE(eventsOf<de::AttachmentFetchFailed>().isEmpty());
    ask(QStringLiteral("u1"), QStringLiteral("image/jpeg"), 1);
    ask(QStringLiteral("u2"), QStringLiteral("image/jpeg"), 2);
    EXPECT_EQ(askedParts(), (QStringList {QStringLiteral("u1"), QStringLiteral("u2")}));
}

// Three fetches run at once; the others wait their turn while the phone still
// holds their offer, and one it has given up on by then is not fetched.
TEST_F(MmsParts, AtMostThreeRunAndTheRestWaitWhileThePhoneHoldsThem)
{
    const QStringList parts {QStringLiteral("u1"), QStringLiteral("u2"), QStringLiteral("u3"), QStringLiteral("u4"),
                             QStringLiteral("u5")};
    phoneHasPictureMessage(parts);
    run(device_command::OpenConversation {QStringLiteral("7")});
    for (qsizetype i = 0; i < parts.size(); ++i)
        ask(parts[i], QStringLiteral("image/jpeg"), i + 1);
    EXPECT_EQ(askedParts(), parts);

    // The first three hold their transfers until the test lets them go.
    std::vector<std::unique_ptr<PayloadOffer>> offers;
    for (int i = 0; i < 3; ++i)
        offers.push_back(phoneOffers(parts[i], {.content = pictureBytes(i, 8192), .pauseAfter = 100, .pauseFor = 60s}));
    offers.push_back(phoneOffers(parts[3], {.content = pictureBytes(3)}));
    ASSERT_TRUE(std::all_of(offers.cbegin(), offers.cend(), [](const auto& offer) { return offer != nullptr; }));
    // The three have dialled, and the transport has read the fourth offer...
    ASSERT_TRUE(pollUntil([&] { return offers[0]->paused() && offers[1]->paused() && offers[2]->paused(); }));
    ASSERT_TRUE(still());
    clock.advance(11s); // ...which the phone gives up on
    offers.push_back(phoneOffers(parts[4], {.content = pictureBytes(4)}));
    ASSERT_TRUE(offers[4]);
    ASSERT_TRUE(still());
    EXPECT_FALSE(offers[3]->taken() || offers[4]->taken());

    // Let go, the three finish and the fifth takes a freed turn, in whatever order.
    for (int i = 0; i < 3; ++i)
        offers[i]->resume();
    ASSERT_TRUE(spinUntil([&] {
        return std::all_of(parts.cbegin(), parts.cend(), [&](const QString& part) {
            return part == parts[3] || shownFile(part).isValid();
        });
    }, patience));
    EXPECT_FALSE(offers[3]->taken());
    EXPECT_EQ(eventsOf<de::AttachmentFetchFailed>(), QList<de::AttachmentFetchFailed> {{parts[3]}});
}

TEST_F(MmsParts, ARequestThatCouldNotBeWrittenFailsAndIsAskedAgainLater)
{
    phoneHasPictureMessage({QStringLiteral("u1")});
    // A packet left unread makes the phone's close a reset, which the next write meets.
    run(device_command::RingPhone {});
    connection().close(false);
    ask(QStringLiteral("u1"));
    EXPECT_EQ(eventsOf<de::AttachmentFetchFailed>(), QList<de::AttachmentFetchFailed> {{QStringLiteral("u1")}});

    // The link ended with the write; the phone takes the redial.
    Background<std::optional<StandInPhone::Answered>> side([this] { return phone.answerDial(10s); });
    ASSERT_TRUE(driveUntil([&] {
        const QList<de::ReachabilityChanged> changes = eventsOf<de::ReachabilityChanged>();
        return changes.size() >= 2 && changes.last().reachable;
    }));
    std::optional<std::optional<StandInPhone::Answered>> answered = side.wait();
    ASSERT_TRUE(answered && *answered);
    link = std::move(*answered);
    pass(7s);
    phoneReadsAll(requestType);
    ask(QStringLiteral("u1"));
    EXPECT_EQ(askedParts(), QStringList {QStringLiteral("u1")});
}
