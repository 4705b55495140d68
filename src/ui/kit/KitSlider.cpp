/*
 * Maps a range of doubles onto QSlider's integer positions and separates a value being dragged
 * from one that is settled. While the knob is held, moves go out as draftChanged and values set by
 * the program wait in waiting_; on release the result goes out as committed and the waiting value
 * is applied. A key that changes the value commits at once. For continuous sliders exact_
 * remembers the precise value behind a rounded position, and currentValue() is where the two are
 * reconciled.
 */
#include "ui/kit/KitSlider.h"

#include "ui/kit/KitAccessibility.h"
#include "ui/kit/Shadow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>

namespace nimbrel {

namespace {
// A continuous slider's positions: finer than any pixel it is drawn at.
constexpr int continuousSteps = 1000;
} // namespace

KitSlider::KitSlider(Theme& theme, const QString& accessibleName, Range range, ControlSize size, QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
    , range_(range)
    , knob_(size == ControlSize::regular ? 18 : size == ControlSize::small ? 14 : 11)
    , thickness_(size == ControlSize::mini ? 3 : 4)
{
    useKitAccessibility();
    setAccessibleName(accessibleName);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (range_.maximum < range_.minimum)
        std::swap(range_.maximum, range_.minimum);
    const bool stepped = range_.step > 0 && range_.maximum > range_.minimum;
    // 0 to 10 by 0.25 gives 40 positions. They divide the range evenly, so a step that does not
    // fit is adjusted: 0 to 1 by 0.3 gives 3 steps of a third.
    const int steps = stepped ? std::max(1, int(std::lround((range_.maximum - range_.minimum) / range_.step)))
                              : continuousSteps;
    setRange(0, steps);
    // Without steps, an arrow key moves 10 of 1000 positions, or 1%, and a page key 10%.
    setSingleStep(stepped ? 1 : continuousSteps / 100);
    setPageStep(stepped ? std::max(1, steps / 10) : continuousSteps / 10);
    // Sent before the value follows the position.
    connect(this, &QAbstractSlider::sliderMoved, this, [this](int position) {
        // Qt sends sliderMoved only while the slider is held down, so keys and setValue() do not
        // mark a draft.
        drafted_ = true;
        Q_EMIT draftChanged(valueOf(position));
    });
    followLook(this, theme, look_);
}

int KitSlider::stepsOf(double value) const
{
    const double span = range_.maximum - range_.minimum;
    if (span <= 0 || !std::isfinite(value))
        return 0;
    const double fraction = std::clamp((value - range_.minimum) / span, 0.0, 1.0);
    return int(std::lround(fraction * maximum()));
}

double KitSlider::valueOf(int steps) const
{
    // The last position returns the maximum itself, free of rounding, and this also keeps a zero
    // maximum() out of the division below.
    if (steps >= maximum())
        return range_.maximum;
    return range_.minimum + (range_.maximum - range_.minimum) * steps / maximum();
}

double KitSlider::currentValue() const
{
    // A continuous slider keeps the value it was given between its positions.
    if (exact_ && stepsOf(*exact_) == value())
        return *exact_;
    return valueOf(value());
}

void KitSlider::setCurrentValue(double value)
{
    // Moving the knob now would pull it from under the hand. Only the latest such value is kept,
    // and the release applies it.
    if (isSliderDown()) {
        waiting_ = value;
        return;
    }
    const double clamped = std::clamp(value, range_.minimum, range_.maximum);
    // Set before setValue(), whose valueChanged may lead a listener to call currentValue().
    exact_ = range_.step > 0 ? std::nullopt : std::optional<double>(clamped);
    setValue(stepsOf(clamped));
    update();
}

void KitSlider::setValueText(std::function<QString(double)> text)
{
    valueText_ = std::move(text);
}

QString KitSlider::valueText() const
{
    return valueText_ ? valueText_(currentValue()) : QString::number(currentValue());
}

void KitSlider::commitFromOutside(double value)
{
    setCurrentValue(value);
    // Sends the value as read back, after clamping and rounding: on 0 to 10 by 0.25, 3.3 goes out
    // as 3.25.
    Q_EMIT committed(currentValue());
}

QSize KitSlider::sizeHint() const
{
    return {150, int(knob_) + 2 * focusRingRoom};
}

QSize KitSlider::minimumSizeHint() const
{
    return {int(knob_) * 3, int(knob_) + 2 * focusRingRoom};
}

qreal KitSlider::grooveLeft() const
{
    // Half a knob plus the ring's room, so that both still fit in the widget when the knob is at
    // either end.
    return focusRingRoom + knob_ / 2;
}

qreal KitSlider::grooveSpan() const
{
    // At least 1, because dragTo() divides by it.
    return std::max<qreal>(1, width() - 2 * grooveLeft());
}

QRectF KitSlider::knobRect() const
{
    const qreal fraction = maximum() > 0 ? qreal(sliderPosition()) / maximum() : 0;
    const qreal along = mirrored() ? 1 - fraction : fraction;
    const QPointF centre(grooveLeft() + along * grooveSpan(), height() / 2.0);
    return {centre - QPointF(knob_ / 2, knob_ / 2), QSizeF(knob_, knob_)};
}

void KitSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    const QRectF knob = knobRect();
    // Longer than the knob's travel by half the thickness at each end, which centres the round
    // caps on the end positions.
    const QRectF groove(grooveLeft() - thickness_ / 2, (height() - thickness_) / 2.0, grooveSpan() + thickness_,
                        thickness_);
    const qreal radius = thickness_ / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(control_colours::track(look_));
    painter.drawRoundedRect(groove, radius, radius);
    QRectF filled = groove;
    if (mirrored())
        filled.setLeft(knob.center().x());
    else
        filled.setRight(knob.center().x());
    painter.setBrush(look_.accent);
    painter.drawRoundedRect(filled, radius, radius);

    paintShadow(painter, knob, knob_ / 2, 2, QPointF(0, 1), blackAt(look_.palette.dark ? 0.35 : 0.22));
    painter.setPen(QPen(blackAt(look_.palette.dark ? 0.2 : 0.1), 0.5));
    painter.setBrush(control_colours::knob(look_));
    painter.drawEllipse(knob);
    if (isSliderDown()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(control_colours::pressedWash(look_));
        painter.drawEllipse(knob);
    }
    if (cue_.shows())
        paintFocusRing(painter, knob, knob_ / 2, look_.accent);
}

void KitSlider::dragTo(qreal x)
{
    qreal fraction = std::clamp((x - grab_ - grooveLeft()) / grooveSpan(), 0.0, 1.0);
    if (mirrored())
        fraction = 1 - fraction;
    // The hand now picks the position, so the remembered exact value no longer applies.
    exact_.reset();
    setSliderPosition(int(std::lround(fraction * maximum())));
}

void KitSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || maximum() <= 0) {
        event->ignore();
        return;
    }
    event->accept();
    const QRectF knob = knobRect();
    // Held by the knob, it moves with the hand from where it was taken; a
    // press on the groove brings it there first.
    grab_ = knob.adjusted(-2, -2, 2, 2).contains(event->position()) ? event->position().x() - knob.center().x() : 0;
    // Cleared before dragTo(), which may mark a draft again through sliderMoved.
    // setSliderDown(true) must also come first, or that signal would not be sent and the press on
    // the groove would not be committed.
    drafted_ = false;
    waiting_.reset();
    setSliderDown(true);
    if (grab_ == 0)
        dragTo(event->position().x());
    update();
}

void KitSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (!isSliderDown()) {
        event->ignore();
        return;
    }
    event->accept();
    dragTo(event->position().x());
}

void KitSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (!isSliderDown() || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    // Comes before the signal and the waiting value, since setCurrentValue() only queues while the
    // slider is down.
    setSliderDown(false);
    // A press and release that moved nothing commits nothing.
    if (drafted_) {
        drafted_ = false;
        Q_EMIT committed(currentValue());
    }
    // What the owner said while the knob was held shows now.
    if (const std::optional<double> waiting = std::exchange(waiting_, std::nullopt))
        setCurrentValue(*waiting);
    update();
}

void KitSlider::keyPressEvent(QKeyEvent* event)
{
    const int before = value();
    QSlider::keyPressEvent(event);
    if (value() != before) {
        // Without this, a key there and back would revive the old value: from 0.12345 at 123,
        // Right and then Left return to 123, which should now read 0.123. A key that leaves the
        // value unchanged, as at an end, commits nothing.
        exact_.reset();
        Q_EMIT committed(currentValue());
    }
}

void KitSlider::wheelEvent(QWheelEvent* event)
{
    // The wheel scrolls the page the slider sits on.
    event->ignore();
}

} // namespace nimbrel
