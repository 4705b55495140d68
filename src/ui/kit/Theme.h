#pragma once

#include "base/Observation.h"
#include "ui/kit/ConsolePalette.h"

#include <QColor>

#include <optional>

namespace nimbrel {

class AppearanceModel;

// What the views of one window draw with: the scheme (the desktop's, unless
// the window forces one), the accent, and whether a gradient lies behind the
// window's columns. Reads inside a binding follow every input.
class Theme {
public:
    explicit Theme(AppearanceModel& appearance)
        : appearance_(appearance) {}
    Theme(const Theme&) = delete;
    Theme& operator=(const Theme&) = delete;

    AppearanceModel& appearance() const { return appearance_; }

    bool isDark() const;
    ConsolePalette palette() const { return {isDark()}; }
    QColor accent() const;
    QColor onAccent() const;
    bool gradientActive() const { return gradientActive_.get(); }

    // A preview or a test draws in a scheme of its choosing.
    void forceScheme(std::optional<bool> dark) { forcedDark_.set(dark); }
    void setGradientActive(bool active) { gradientActive_.set(active); }

private:
    AppearanceModel& appearance_;
    Observable<std::optional<bool>> forcedDark_;
    Observable<bool> gradientActive_ {false};
};

} // namespace nimbrel
