/*
 * Draws progress from 0 to 1 on top of QProgressBar's integer range, or a moving band while the
 * amount is unknown. The range itself is the mode: 0 to 0 means indeterminate, and
 * setIndeterminate() switches it and the animation loop together. setFraction() leaves that mode
 * before storing a value, and painting and the value text both read the stored value back through
 * fraction().
 */
#include "ui/kit/KitProgressBar.h"

#include "ui/kit/KitAccessibility.h"
#include "ui/kit/LoopWhileShown.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace nimbrel {

namespace {
// Fractions are kept to the nearest thousandth: 0.1234 is stored as 123 and read back as 0.123.
constexpr int positions = 1000;
} // namespace

KitProgressBar::KitProgressBar(Theme& theme, const QString& accessibleName, ControlSize size, QWidget* parent)
    : QProgressBar(parent)
    , thickness_(size == ControlSize::regular ? 6 : size == ControlSize::small ? 4 : 3)
    , loop_(new LoopWhileShown(this, sweepMs))
{
    useKitAccessibility();
    setAccessibleName(accessibleName);
    setTextVisible(false);
    setRange(0, positions);
    setValue(0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    loop_->setWanted(false);
    followLook(this, theme, look_);
}

void KitProgressBar::setFraction(double fraction)
{
    if (isIndeterminate())
        setIndeterminate(false);
    // NaN and both infinities count as 0, so positive infinity empties the bar; finite values are
    // clamped to the ends.
    setValue(int(std::lround(std::clamp(std::isfinite(fraction) ? fraction : 0.0, 0.0, 1.0) * positions)));
}

double KitProgressBar::fraction() const
{
    return isIndeterminate() ? 0.0 : double(value()) / positions;
}

void KitProgressBar::setIndeterminate(bool indeterminate)
{
    if (indeterminate != isIndeterminate()) {
        // Qt resets a value that lies outside a new range, so the way back starts from 0 and not
        // from the earlier progress.
        setRange(0, indeterminate ? 0 : positions);
        if (!indeterminate)
            setValue(0);
    }
    loop_->setWanted(indeterminate);
    update();
}

bool KitProgressBar::isSweeping() const
{
    return loop_->isRunning();
}

void KitProgressBar::setValueText(std::function<QString(double)> text)
{
    valueText_ = std::move(text);
}

QString KitProgressBar::text() const
{
    if (isIndeterminate())
        return {};
    if (valueText_)
        return valueText_(fraction());
    return QString::number(std::lround(fraction() * 100)) + u'%';
}

QSize KitProgressBar::sizeHint() const
{
    return {150, thickness_};
}

QSize KitProgressBar::minimumSizeHint() const
{
    return {thickness_ * 4, thickness_};
}

void KitProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    const QRectF bar(0, (height() - thickness_) / 2.0, width(), thickness_);
    const qreal radius = thickness_ / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(control_colours::track(look_));
    painter.drawRoundedRect(bar, radius, radius);
    QRectF filled = bar;
    if (isIndeterminate()) {
        // A band a third as long crossing from beyond one end to beyond the
        // other, first seen whole at the start.
        const qreal band = bar.width() / 3;
        // The added quarter shifts the start of the loop. In a bar 300 wide the band is 100, and
        // at loop phase 0 it starts at -100 + 0.25 * 400 = 0, wholly visible. The jump back
        // happens at loop phase 0.75, when the band is out of sight.
        const qreal phase = std::fmod(loop_->phase() + 0.25, 1.0);
        const qreal from = -band + phase * (bar.width() + band);
        filled = QRectF(from, bar.top(), band, bar.height()).intersected(bar);
        // Mirrors the part left after clipping: a left edge 30 in from the left becomes a right
        // edge 30 in from the right.
        if (isRightToLeft())
            filled.moveRight(bar.right() - (filled.left() - bar.left()));
    } else {
        filled.setWidth(bar.width() * fraction());
        if (isRightToLeft())
            filled.moveRight(bar.right());
    }
    if (filled.width() <= 0)
        return;
    painter.setClipRect(bar);
    painter.setBrush(look_.accent);
    // A sliver narrower than two radii gets a smaller horizontal radius, so its ends stay round.
    painter.drawRoundedRect(filled, std::min(radius, filled.width() / 2), radius);
}

} // namespace nimbrel
