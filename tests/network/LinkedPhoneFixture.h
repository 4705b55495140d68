#pragma once

#include "TransportFixture.h"

namespace nimbrel::testing {

// A transport paired with the stand-in phone over a live link, the requests
// that follow every pairing already over.
class LinkedPhoneFixture : public TransportFixture {
protected:
    void SetUp() override
    {
        TransportFixture::SetUp();
        link = pairAccepted();
        ASSERT_TRUE(link);
        pass(10s);
        Background<bool> drained([&] {
            while (link->connection->receiveLine(100ms)) {
            }
            return true;
        });
        drained.wait();
    }

    // The phone's next packet of the type, skipping the rest.
    std::optional<QJsonObject> phoneReads(const QString& type, std::chrono::milliseconds bound = 10s)
    {
        Background<std::optional<QJsonObject>> side([&] { return readUntil(*link->connection, type, bound); });
        return side.wait(bound + 1s).value_or(std::nullopt);
    }
    bool phoneSends(const QByteArray& packet) { return link->connection->send(packet); }

    std::optional<StandInPhone::Answered> link;
};

} // namespace nimbrel::testing
