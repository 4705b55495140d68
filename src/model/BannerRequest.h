#pragma once

#include <QLatin1String>
#include <QString>

namespace nimbrel {

class Settings;

// A request for one desktop banner.
struct BannerRequest {
    // Which user setting decides whether the banner may be shown.
    enum class Category {
        standard, // phone notifications and the app's own banners
        message,  // text messages
    };

    // Phone notifications carry the notification's id, message banners "sms-"
    // + thread id + "-", the app's own banners "nimbrel." + a name.
    QString id;
    QString appName; // for the app's own banners, the phone's name
    QString title;   // empty: `appName` is shown as the title
    QString body;
    bool isContentHidden = false;
    Category category = Category::standard;
    bool canReply = false;

    friend bool operator==(const BannerRequest&, const BannerRequest&) = default;

    static constexpr QLatin1String standardBannersKey {"desktopBannersEnabled"};
    static constexpr QLatin1String messageBannersKey {"desktopMessageBannersEnabled"};

    // Standard banners are on unless switched off; message banners are off
    // unless switched on.
    static bool isCategoryEnabled(Category category, const Settings& settings);
};

} // namespace nimbrel
