#pragma once

#include "ui/kit/ThemedWidget.h"

#include <functional>

namespace nimbrel {

class ActionButton;
class IconButton;

// The small notice above the notifications list that the desktop keeps the
// program's banners from showing, with a way to its notification settings
// (only where the desktop has such a page) and a button to close it for good.
class BannersDeniedNudge : public ThemedWidget {
    Q_OBJECT
public:
    // `noStyle`: allowed, but set to show no banners. No `openSettings`: no button.
    BannersDeniedNudge(Theme& theme, bool noStyle, std::function<void()> openSettings, std::function<void()> dismiss,
                       QWidget* parent = nullptr);

    static QString title(bool noStyle);
    static QString message(bool noStyle);

    ActionButton* settingsButton() const { return settings_; }
    IconButton* dismissButton() const { return dismiss_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ActionButton* settings_ = nullptr;
    IconButton* dismiss_ = nullptr;
};

} // namespace nimbrel
