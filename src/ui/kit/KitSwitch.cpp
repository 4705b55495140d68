/*
 * Paints a two-state switch whose knob position is the value of one animation, from 0 (off) to 1
 * (on). A toggle sets the animation's direction and starts it, or jumps to the end while hidden;
 * each new value asks for a repaint. paintEvent runs paintFace directly during the slide and
 * copies a kept drawing at rest, then puts the focus ring on top.
 */
#include "ui/kit/KitSwitch.h"

#include "ui/kit/AppColor.h"
#include "ui/kit/KeptDrawing.h"
#include "ui/kit/Shadow.h"

#include <QPainter>
#include <QPainterPath>

namespace nimbrel {

namespace {
QSize trackSize(ControlSize size)
{
    switch (size) {
    case ControlSize::regular: return {38, 22};
    case ControlSize::small: return {32, 18};
    case ControlSize::mini: return {26, 15};
    }
    return {38, 22};
}

// A knob that would melt into the accent (a pale accent in the dark, where
// knobs are pale too) turns to the on-accent colour as it slides on.
QColor knobColour(const ThemedWidget::Look& look, qreal on)
{
    const QColor off = control_colours::knob(look);
    const double luminance = AppColor::fromQColor(off).relativeLuminance();
    // Below a contrast of 1.6 the knob is blended channel by channel: halfway across, a red of 0.9
    // bound for 0.1 is 0.5. At 0 no accent shows yet, so the plain colour holds.
    if (on <= 0 || contrastRatio(luminance, AppColor::fromQColor(look.accent).relativeLuminance()) >= 1.6)
        return off;
    const QColor to = look.onAccent;
    return QColor::fromRgbF(float(off.redF() + (to.redF() - off.redF()) * on),
                            float(off.greenF() + (to.greenF() - off.greenF()) * on),
                            float(off.blueF() + (to.blueF() - off.blueF()) * on));
}
} // namespace

KitSwitch::KitSwitch(Theme& theme, const QString& accessibleName, ControlSize size, QWidget* parent)
    : KitButton(theme, accessibleName, parent)
    , track_(trackSize(size))
{
    setCheckable(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    slide_.setDuration(120);
    slide_.setEasingCurve(QEasingCurve::OutCubic);
    slide_.setStartValue(0.0);
    slide_.setEndValue(1.0);
    // Comes after the start and end values, from which it works out the current value the first
    // paint reads.
    slide_.setCurrentTime(0);
    connect(&slide_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        // Turning a running slide round keeps its current time, so a quick second click sends the
        // knob back from where it is.
        slide_.setDirection(on ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
        // Out of sight the knob just moves: nothing runs for a picture nobody sees.
        if (!isVisible()) {
            slide_.stop();
            slide_.setCurrentTime(on ? slide_.duration() : 0);
            update();
        } else if (slide_.state() != QAbstractAnimation::Running) {
            slide_.start();
        }
    });
    // paintFace widens the knob while the button is down, so press and release both change the
    // picture.
    connect(this, &QAbstractButton::pressed, this, [this] { update(); });
    connect(this, &QAbstractButton::released, this, [this] { update(); });
}

QSize KitSwitch::sizeHint() const
{
    return track_.grownBy({focusRingRoom, focusRingRoom, focusRingRoom, focusRingRoom});
}

QRectF KitSwitch::trackRect() const
{
    return {QPointF((width() - track_.width()) / 2.0, (height() - track_.height()) / 2.0), QSizeF(track_)};
}

void KitSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF track = trackRect();
    const qreal on = slide_.currentValue().toReal();
    if (slide_.state() == QAbstractAnimation::Running) {
        painter.setRenderHint(QPainter::Antialiasing);
        paintFace(painter, on);
    } else {
        // At rest a switch looks like every other in its state: drawn once, then copied.
        const QString state = QStringLiteral("kitSwitch ") + QString::number(int(isDown()) | int(isEnabled()) << 1
                                                                             | int(isRightToLeft()) << 2
                                                                             | int(look().palette.dark) << 3)
                              + u' ' + QString::number(qRound(on * 1000))
                              + u' ' + colourKey(look().accent) + u' ' + colourKey(control_colours::track(look())) + u' '
                              + colourKey(knobColour(look(), on)) + u' ' + QString::number(track_.width());
        // The key must hold everything paintFace depends on, or one switch would get another's
        // picture; anything new it reads belongs there too. The first number packs four flags:
        // enabled and dark give 2 + 8 = 10.
        painter.drawPixmap(0, 0, keptDrawing(state, size(), devicePixelRatioF(), [&](QPainter& face) {
                               paintFace(face, on);
                           }));
        painter.setRenderHint(QPainter::Antialiasing);
    }
    // Kept out of the stored face, since focus is not part of the key.
    paintFocusRing(painter, track, track.height() / 2);
}

void KitSwitch::paintFace(QPainter& painter, qreal on) const
{
    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    const QRectF track = trackRect();
    const qreal radius = track.height() / 2;
    QPainterPath capsule;
    capsule.addRoundedRect(track, radius, radius);
    painter.fillPath(capsule, control_colours::track(look()));
    if (on > 0) {
        // Fades the accent in over the track: disabled and halfway across, it is drawn at 0.5 *
        // 0.5 = 0.25.
        painter.setOpacity(painter.opacity() * on);
        painter.fillPath(capsule, look().accent);
        painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    }
    painter.setPen(QPen(look().palette.dark ? whiteAt(0.06) : blackAt(0.06), 1));
    painter.drawRoundedRect(track.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);

    const qreal knob = track.height() - 2;
    const qreal stretch = isDown() ? knob * 0.18 : 0;
    // In a track of 38 by 22 a knob of 20 travels 16; pressed, it is 23.6 wide and travels 12.4,
    // so it still stops 1 short of either end.
    const qreal travel = track.width() - 2 - knob - stretch;
    const qreal along = isRightToLeft() ? 1 - on : on;
    const QRectF knobRect(track.left() + 1 + travel * along, track.top() + 1, knob + stretch, knob);
    paintShadow(painter, knobRect, knob / 2, 2, QPointF(0, 1), blackAt(look().palette.dark ? 0.35 : 0.22));
    painter.setPen(QPen(blackAt(0.08), 0.5));
    painter.setBrush(knobColour(look(), on));
    painter.drawRoundedRect(knobRect, knob / 2, knob / 2);
    // During a slide the caller draws the focus ring with this same painter, and the ring must not
    // be faded.
    painter.setOpacity(1.0);
}

} // namespace nimbrel
