#pragma once

#include "ui/kit/AppColor.h"
#include "ui/kit/ThemedWidget.h"

#include <QPainter>

namespace nimbrel {

// The diagonal gradient of two accent-tinted greys with the accent's glow at
// (8 %, 2 %) reaching 240 points; cached as a pixmap per size and colours.
void paintGradientBackdrop(QPainter& painter, const QRectF& area, const AppColor& accent, bool isDark,
                           double intensity);

// A window's background: flat grey 0.11 (dark) or (0.965, 0.965, 0.97), or
// the gradient backdrop when the user switched it on. Follows the settings.
class AccentBackground : public ThemedWidget {
    Q_OBJECT
public:
    explicit AccentBackground(Theme& theme, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool gradient_ = false;
    AppColor accent_;
    double intensity_ = 0;
};

} // namespace nimbrel
