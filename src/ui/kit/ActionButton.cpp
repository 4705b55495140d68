/*
 * Draws a push button whose press is one number running from 0 to 1, from which paintEvent
 * computes the scale, the shadow's blur and its offset. The pressed and released signals turn the
 * animation's direction, and its value changes ask for repaints. While it runs the face is painted
 * directly; at rest the face is a kept drawing found by a key, so whatever changes its look must
 * enter that key, the size or the pixel ratio. Title and focus ring are drawn over the face.
 */
#include "ui/kit/ActionButton.h"

#include "ui/kit/KeptDrawing.h"
#include "ui/kit/PlainText.h"
#include "ui/kit/Shadow.h"
#include "ui/kit/StatusColors.h"
#include "ui/kit/TextStyle.h"

#include <QPainter>
#include <QPainterPath>

namespace nimbrel {

ActionButton::ActionButton(Theme& theme, const QString& title, bool prominent, QWidget* parent)
    : KitButton(theme, title, parent)
    , title_(title)
    , prominent_(prominent)
{
    setText(withLiteralAmpersands(title));
    setFont(style::control.font());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    press_.setDuration(120);
    press_.setEasingCurve(QEasingCurve::OutCubic);
    press_.setStartValue(0.0);
    press_.setEndValue(1.0);
    connect(&press_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // Turning a running animation continues from the value reached, without a jump: released 60 ms
    // into the press, it takes 60 ms back. A stopped one is started, and backward it begins at 1.
    const auto animateTo = [this](QAbstractAnimation::Direction direction) {
        press_.setDirection(direction);
        if (press_.state() != QAbstractAnimation::Running)
            press_.start();
    };
    connect(this, &QAbstractButton::pressed, this, [animateTo] { animateTo(QAbstractAnimation::Forward); });
    connect(this, &QAbstractButton::released, this, [animateTo] { animateTo(QAbstractAnimation::Backward); });
}

void ActionButton::setTitle(const QString& title)
{
    if (title == title_)
        return;
    title_ = title;
    // The base class gets the text with its ampersands made literal, while title_ keeps the plain
    // text that sizeHint() measures and paintEvent() draws.
    setText(withLiteralAmpersands(title));
    updateGeometry();
    update();
}

void ActionButton::setDestructive(bool destructive)
{
    destructive_ = destructive;
    update();
}

QSize ActionButton::sizeHint() const
{
    // Padding is 14 at each side and 7 above and below, then the shadow's room. A title 60 wide in
    // a font 16 high gives a shape of 88 by 30 and a widget of 98 by 40.
    const QFontMetrics metrics(font());
    const QSize shape(titleAdvance_.of(title_, font()) + 28, metrics.height() + 14);
    return shape.grownBy(shadowMargins());
}

QRectF ActionButton::shapeRect() const
{
    return QRectF(rect().marginsRemoved(shadowMargins()));
}

void ActionButton::paintEvent(QPaintEvent*)
{
    const bool dark = look().palette.dark;
    const qreal pressed = press_.currentValue().toReal();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal opacity = isEnabled() ? 1.0 : 0.5;
    const QRectF shape = shapeRect();
    const QPointF centre = shape.center();
    // Moves the centre to the origin and back around the scaling, so the button shrinks toward its
    // middle, not toward the top-left corner.
    const auto pressIn = [&](QPainter& on) {
        on.translate(centre);
        on.scale(pressScale(), pressScale());
        on.translate(-centre);
    };
    const QColor red = status_colors::red(dark);
    const QColor fill = prominent_ ? (destructive_ ? red : look().accent) : look().palette.panelSurface();
    const QColor edge = prominent_ ? blackAt(0.14) : look().palette.controlEdge();
    const auto drawFace = [&](QPainter& into) {
        into.setOpacity(opacity);
        pressIn(into);
        const qreal blur = 5 - 3 * pressed;
        paintShadow(into, shape, 8, blur, QPointF(0, 2 - pressed), blackAt(dark ? 0.35 : 0.18));
        QPainterPath path;
        path.addRoundedRect(shape, 8, 8);
        into.fillPath(path, fill);
        // The gradient ends at half the height, and its last colour, fully transparent, carries on
        // below.
        QLinearGradient sheen(shape.topLeft(), QPointF(shape.left(), shape.center().y()));
        sheen.setColorAt(0, whiteAt(prominent_ ? 0.28 : (dark ? 0.10 : 0.50)));
        sheen.setColorAt(1, whiteAt(0));
        into.fillPath(path, sheen);
        into.setPen(QPen(edge, 1));
        // Half a unit inward keeps the 1-wide line inside the shape, with the radius reduced to
        // match.
        into.drawRoundedRect(shape.adjusted(0.5, 0.5, -0.5, -0.5), 7.5, 7.5);
    };
    if (press_.state() == QAbstractAnimation::Running) {
        drawFace(painter);
        // drawFace leaves its opacity and scale on the painter. Without this reset the title would
        // be scaled twice, 0.97 * 0.97 when fully pressed.
        painter.setOpacity(1.0);
        painter.resetTransform();
    } else {
        // At rest a button's face looks like every other of its size and look: drawn once, then copied.
        const QString face = QStringLiteral("actionButton ")
                             + QString::number(int(isEnabled()) | int(pressed > 0) << 1 | int(dark) << 2 | int(prominent_) << 3)
                             + u' ' + colourKey(fill) + u' ' + colourKey(edge);
        // At rest the press is 0 or 1, so one bit holds it: an enabled, prominent, unpressed
        // button on light has 1 + 8 = 9. Accent and destructive red need no bit, as they show in
        // the fill's colour.
        painter.drawPixmap(0, 0, keptDrawing(face, size(), devicePixelRatioF(), drawFace));
    }
    painter.setOpacity(opacity);
    pressIn(painter);

    if (prominent_)
        painter.setPen(destructive_ ? QColor(Qt::white) : look().onAccent);
    else
        painter.setPen(destructive_ ? red : (dark ? QColor(Qt::white) : greyOf(0.13)));
    shapedTitle_.draw(painter, shape, title_, font(), true);
    paintFocusRing(painter, shape, 8);
}

} // namespace nimbrel
