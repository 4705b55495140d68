/*
 * Checks the equality of device commands and events, and the recognition of images by their first
 * bytes. Commands and events are both variants, so two of them are equal only if they hold the
 * same alternative with an equal payload. The cases therefore change either the payload or the
 * alternative, and leave the rest alike.
 */
#include "model/DeviceCommand.h"
#include "model/DeviceEvent.h"
#include "model/ImageSignature.h"

#include <gtest/gtest.h>

using namespace nimbrel;
namespace dc = device_command;

TEST(DeviceCommand, ComparesMemberWise)
{
    const auto attachment = [](std::optional<QString> mime) {
        return DeviceCommand(dc::RequestAttachment {QStringLiteral("7"), 3, QStringLiteral("u"), std::move(mime)});
    };
    EXPECT_EQ(attachment(std::nullopt), attachment(std::nullopt));
    // An absent MIME type is a value of its own and differs from a present one.
    EXPECT_NE(attachment(std::nullopt), attachment(QStringLiteral("image/jpeg")));

    // The thread ids are compared in order, so the same two ids swapped make another command.
    EXPECT_NE(DeviceCommand(dc::HideThreadsLocally {{QStringLiteral("a"), QStringLiteral("b")}}),
              DeviceCommand(dc::HideThreadsLocally {{QStringLiteral("b"), QStringLiteral("a")}}));

    // Both hashes get the same two entries in opposite order; hash equality ignores insertion
    // order, so the commands must be equal.
    QHash<QString, NotificationAppPolicy> forward, backward;
    forward.insert(QStringLiteral("signal"), NotificationAppPolicy::off);
    forward.insert(QStringLiteral("mail"), NotificationAppPolicy::hideContent);
    backward.insert(QStringLiteral("mail"), NotificationAppPolicy::hideContent);
    backward.insert(QStringLiteral("signal"), NotificationAppPolicy::off);
    EXPECT_EQ(DeviceCommand(dc::SetNotificationPolicies {forward}), DeviceCommand(dc::SetNotificationPolicies {backward}));

    // The number is 5 in both, but a seek and a volume change are different actions, and that
    // alone must tell the commands apart.
    EXPECT_NE(DeviceCommand(dc::MediaControl {QStringLiteral("VLC"), media_action::Seek {5}}),
              DeviceCommand(dc::MediaControl {QStringLiteral("VLC"), media_action::SetVolume {5}}));
    EXPECT_NE(DeviceCommand(dc::StartDiscovery {}), DeviceCommand(dc::StopDiscovery {}));
}

TEST(ImageSignature, RecognisesImageHeadersOnly)
{
    struct Case { QByteArray bytes; bool image; };
    // Three bytes are too few even when they begin with BM, and four are enough. JPEG is settled
    // by its third byte, FF and not FE. RIFF is a container for other formats too, so WEBP must
    // follow in full at bytes 8 to 11.
    const Case cases[] = {
        {QByteArray("BM!"), false},
        {QByteArray("BM!!"), true},
        {QByteArray("GIF89a"), true},
        {QByteArray("\x89PNG\r\n", 6), true},
        {QByteArray("\x89PNX", 4), false},
        {QByteArray("\xFF\xD8\xFF\xE0", 4), true},
        {QByteArray("\xFF\xD8\xFE\xE0", 4), false},
        {QByteArray("RIFF1234WEB"), false},
        {QByteArray("RIFF1234WEBP"), true},
        {QByteArray("RIFF1234WAVE"), false},
        {QByteArray(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hasImageSignature(c.bytes), c.image) << c.bytes.toHex().toStdString();
}

TEST(DeviceEvent, ComparesCaseAndPayload)
{
    namespace de = device_event;
    EXPECT_EQ(DeviceEvent(de::ReachabilityChanged {true}), DeviceEvent(de::ReachabilityChanged {true}));
    EXPECT_NE(DeviceEvent(de::ReachabilityChanged {true}), DeviceEvent(de::ReachabilityChanged {false}));
    // Id and URL are the same here, so only the alternative keeps a full photo from being taken
    // for its thumbnail.
    EXPECT_NE(DeviceEvent(de::PhotoFileReady {QStringLiteral("p"), QUrl(QStringLiteral("file:///a/b.jpg"))}),
              DeviceEvent(de::PhotoThumbnailReady {QStringLiteral("p"), QUrl(QStringLiteral("file:///a/b.jpg"))}));
    EXPECT_NE(DeviceEvent(de::PhotoFileReady {QStringLiteral("p"), QUrl(QStringLiteral("file:///a/b.jpg"))}),
              DeviceEvent(de::PhotoFileReady {QStringLiteral("p"), QUrl(QStringLiteral("file:///a/c.jpg"))}));
    // The counts are pinned, so adding or removing an alternative fails here until the number is
    // changed too.
    EXPECT_EQ(std::variant_size_v<DeviceEvent>, 26u);
    EXPECT_EQ(std::variant_size_v<DeviceCommand>, 38u);
}
