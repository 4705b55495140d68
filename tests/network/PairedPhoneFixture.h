#pragma once

#include "TransportFixture.h"

#include <QJsonArray>

namespace nimbrel::testing {

// A transport paired with the stand-in phone over a live link.
class PairedPhoneFixture : public TransportFixture {
protected:
    void SetUp() override
    {
        TransportFixture::SetUp();
        link = pairAccepted();
        ASSERT_TRUE(link);
        events.clear();
    }
    PhoneConnection& connection() { return *link->connection; }
    void phoneSends(const QByteArray& bytes)
    {
        Background<bool> side([&] { return connection().send(bytes); });
        ASSERT_EQ(side.wait(), true);
    }
    // The next packet of the type that the phone reads, skipping others.
    std::optional<QJsonObject> phoneReads(const QString& type, std::chrono::milliseconds bound = 10s)
    {
        Background<std::optional<QJsonObject>> side([&] { return readUntil(connection(), type, bound); });
        return side.wait(bound + 2s).value_or(std::nullopt);
    }
    // Every packet of the type the phone reads until it has been quiet for `quiet`.
    QList<QJsonObject> phoneReadsAll(const QString& type, std::chrono::milliseconds quiet = 500ms)
    {
        Background<QList<QJsonObject>> side([&] {
            QList<QJsonObject> found;
            while (const std::optional<QByteArray> line = connection().receiveLine(quiet)) {
                QJsonObject packet = QJsonDocument::fromJson(*line).object();
                if (packet.value(QStringLiteral("type")).toString() == type)
                    found.append(packet.value(QStringLiteral("body")).toObject());
            }
            return found;
        });
        return side.wait(30s).value_or(QList<QJsonObject> {});
    }
    // A payload announced on the live link; nothing when the phone had no port left.
    std::unique_ptr<PayloadOffer> phoneAnnounces(const QString& type, const QJsonObject& body, PayloadPlan plan)
    {
        Background<std::unique_ptr<PayloadOffer>> side(
            [&] { return phone.announce(connection(), type, body, std::move(plan)); });
        std::optional<std::unique_ptr<PayloadOffer>> offered = side.wait();
        return offered ? std::move(*offered) : nullptr;
    }

    // The network came back: the live link is replaced by a fresh one.
    void relink()
    {
        clock.advance(FakePhoneFinder::spacing); // the phone admits the dial
        const qsizetype before = eventsOf<device_event::ReachabilityChanged>().size();
        Background<std::optional<StandInPhone::Answered>> side([this] { return phone.answerDial(); });
        run(device_command::SetLinkExpectation {true});
        std::optional<std::optional<StandInPhone::Answered>> answered = side.wait();
        ASSERT_TRUE(answered && *answered);
        link = std::move(*answered);
        ASSERT_TRUE(spinUntil([&] {
            const QList<device_event::ReachabilityChanged> changes = eventsOf<device_event::ReachabilityChanged>();
            return changes.size() > before && changes.last().reachable;
        }, patience));
    }

    std::optional<StandInPhone::Answered> link;
};

// Bytes that begin as a PNG picture does, distinct for each `seed`.
inline QByteArray pictureBytes(int seed, qsizetype size = 256)
{
    QByteArray bytes("\x89PNG\r\n\x1a\n");
    bytes += QByteArray::number(seed);
    bytes += payloadBytes(seed, size - bytes.size());
    return bytes;
}

} // namespace nimbrel::testing
