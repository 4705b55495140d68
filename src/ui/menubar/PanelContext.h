#pragma once

#include <functional>

namespace nimbrel {

class Clock;
class ConnectionService;
class ImageCache;
class ObservedSettings;
class Theme;

// Why the panel's content reports its height.
enum class PanelSizingReason {
    footerChevronBefore,
    footerChevronAfter,
    messageRowBefore,
    messageRowAfter,
    measuredFeedHeight,
    notificationReply, // a notification row opened or closed its reply
    feedsChanged, // what a tab lists changed, the tabs not chosen among them
};

struct PanelSizingEvent {
    PanelSizingReason reason;
    bool requestsRefit = false;
};

// What every part of the panel's content is handed: the hub it reads and
// acts through, the panel's theme, the settings it follows, and the report
// by which its height reaches the window (absent outside the panel).
struct PanelContext {
    Theme& theme;
    ConnectionService& hub;
    ObservedSettings& settings;
    ImageCache& images;
    std::function<void(PanelSizingEvent)> refit;

    void report(PanelSizingEvent event) const
    {
        if (refit)
            refit(event);
    }
};

} // namespace nimbrel
