#pragma once

// A pane over the real transport, paired with the stand-in phone on
// loopback: what the user does arrives as the phone's packets.
#include "base/ObservedSettings.h"
#include "StandInHub.h"
#include "base/Worker.h"
#include "network/TransportFixture.h"
#include "ui/common/PaneContext.h"
#include "ui/kit/ImageCache.h"
#include "support/NoShell.h"
#include "support/ThemeFixture.h"

#include <functional>
#include <memory>
#include <optional>

namespace nimbrel::testing {

class StandInPaneFixture : public TransportFixture {
protected:
    ThemeFixture look;
    ObservedSettings observed {settings};
    NoShell shell;
    ImageCache images;
    Worker worker;
    std::unique_ptr<StandInHub> hub;
    std::optional<StandInPhone::Answered> link;

    // Pairs, lets the phone send `opening` until `ready` holds of the hub,
    // then drains what the phone has read so far.
    void pairSending(QList<QByteArray> opening, const std::function<bool(const StandInHub&)>& ready)
    {
        hub = std::make_unique<StandInHub>(*transport, clock, settings,
                                           AppFolders {folder.file(QStringLiteral("data")),
                                                       folder.file(QStringLiteral("cache"))});
        link = pairAccepted(std::move(opening));
        ASSERT_TRUE(link);
        ASSERT_TRUE(driveUntil([&] { return ready(*hub); }));
        pass(10s);
        Background<bool> drained([&] {
            while (link->connection->receiveLine(100ms)) {
            }
            return true;
        });
        drained.wait();
    }
    PaneContext context()
    {
        return PaneContext {.theme = look.theme,
                            .hub = hub->hub(),
                            .images = images,
                            .worker = worker,
                            .settings = observed,
                            .shell = shell,
                            .pairDevice = [] {},
                            .exploreDemo = {},
                            .openLink = [](const QUrl&) { return true; }};
    }
    std::optional<QJsonObject> phoneReads(const QString& type)
    {
        Background<std::optional<QJsonObject>> side([&] { return readUntil(*link->connection, type, 5s); });
        return side.wait(7s).value_or(std::nullopt);
    }
};

} // namespace nimbrel::testing
