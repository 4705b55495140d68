/*
 * Measures and draws a small raised button. The shadow and face go through keptDrawing() under a
 * text key, while the symbol and title are drawn on top at each paint. sizeHint() and paintEvent()
 * must agree on the symbol's points, the gap and the shadow margins, or the content no longer fits
 * the face.
 */
#include "ui/kit/BorderedButton.h"

#include "ui/kit/ConsolePanel.h"
#include "ui/kit/KeptDrawing.h"
#include "ui/kit/PlainText.h"
#include "ui/kit/Shadow.h"
#include "ui/kit/Symbols.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace nimbrel {

namespace {
constexpr int horizontalPadding = 8;
constexpr int verticalPadding = 3;
constexpr int symbolGap = 4;
} // namespace

// The base class is initialised before face_, so it reads the names while face is still whole; the
// move comes after.
BorderedButton::BorderedButton(Theme& theme, Face face, QWidget* parent)
    : KitButton(theme, face.accessibleName.isEmpty() ? face.title : face.accessibleName, parent)
    , face_(std::move(face))
{
    // QAbstractButton takes an ampersand in its text as a shortcut mark. Painting and measuring
    // use face_.title as it was given.
    setText(withLiteralAmpersands(face_.title));
    setFont(face_.style.font());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (!face_.symbol.isEmpty())
        symbols::prepare(face_.symbol, face_.style.symbolPoints(), devicePixelRatioF());
}

QSize BorderedButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int points = face_.style.symbolPoints();
    int content = face_.title.isEmpty() ? 0 : titleAdvance_.of(face_.title, font());
    if (!face_.symbol.isEmpty())
        content += points + (face_.title.isEmpty() ? 0 : symbolGap);
    // A symbol alone sits on a square-ish face, as wide as it is tall.
    const int height = metrics.height() + 2 * verticalPadding;
    // With a line height of 14 the face is 20 tall; a lone 10-point symbol needs 10 + 6 + 2 = 18,
    // so the width becomes 20.
    const int width = face_.title.isEmpty() ? std::max(height, content + 2 * verticalPadding + 2)
                                            : content + 2 * horizontalPadding;
    return QSize(width, height).grownBy(shadowMargins());
}

void BorderedButton::paintEvent(QPaintEvent*)
{
    const bool dark = look().palette.dark;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal opacity = isEnabled() ? 1.0 : 0.5;
    const QRectF shape = faceRect();
    const bool pressed = isDown();
    // Over the gradient the face lets the wash through, as the panels do.
    const QColor fill = look().gradientActive ? materialColour(dark) : (dark ? greyOf(0.24) : QColor(Qt::white));
    // Pressed wins over hover, and a disabled button gets no hover wash.
    const QColor wash = pressed                       ? (dark ? whiteAt(0.10) : blackAt(0.08))
                        : isEnabled() && underMouse() ? look().palette.controlWash()
                                                      : QColor(Qt::transparent);
    // The key holds what the drawing below depends on besides size and ratio. Enabled is bit 0,
    // pressed bit 1 and dark bit 2, so a button pressed on dark gives 7. A new input to the
    // drawing must be added here too, or a picture kept for another state could be shown.
    const QString face = QStringLiteral("borderedButton ") + QString::number(int(isEnabled()) | int(pressed) << 1 | int(dark) << 2)
                         + u' ' + colourKey(fill) + u' ' + colourKey(wash);
    painter.drawPixmap(0, 0, keptDrawing(face, size(), devicePixelRatioF(), [&](QPainter& into) {
        into.setOpacity(opacity);
        paintShadow(into, shape, radius, pressed ? 1 : 2, QPointF(0, pressed ? 0.5 : 1), blackAt(dark ? 0.30 : 0.12));
        QPainterPath path;
        path.addRoundedRect(shape, radius, radius);
        into.fillPath(path, fill);
        if (wash.alpha() > 0)
            into.fillPath(path, wash);
        // The sheen ends at half height; past that point the gradient repeats its last, fully
        // clear colour, so the lower half stays plain.
        QLinearGradient sheen(shape.topLeft(), QPointF(shape.left(), shape.center().y()));
        sheen.setColorAt(0, whiteAt(dark ? 0.08 : 0.45));
        sheen.setColorAt(1, whiteAt(0));
        into.fillPath(path, sheen);
        into.setPen(QPen(dark ? whiteAt(0.12) : blackAt(0.14), 1));
        into.setBrush(Qt::NoBrush);
        // Half a point inward puts the 1-point line wholly inside the face, and the radius shrinks
        // by the same half to follow the corner.
        into.drawRoundedRect(shape.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    }));
    // The kept drawing already carries the opacity. Set before drawPixmap, it would fade a
    // disabled face twice, to 0.25.
    painter.setOpacity(opacity);

    const QColor ink = look().palette.primaryText();
    const int points = face_.style.symbolPoints();
    const qreal titleWidth = face_.title.isEmpty() ? 0 : title_.size(face_.title, font()).width();
    // The gap counts as part of the symbol's width, so adding it to x later lands on the title's
    // start.
    const qreal symbolWidth = face_.symbol.isEmpty() ? 0 : points + (face_.title.isEmpty() ? 0 : symbolGap);
    qreal x = shape.center().x() - (titleWidth + symbolWidth) / 2;
    if (!face_.symbol.isEmpty()) {
        const QPixmap symbol = symbols::pixmap(face_.symbol, ink, points, devicePixelRatioF());
        painter.drawPixmap(QPointF(qRound(x), qRound(shape.center().y() - points / 2.0)), symbol);
        x += symbolWidth;
    }
    if (!face_.title.isEmpty()) {
        painter.setPen(ink);
        title_.draw(painter, QRectF(x, shape.top(), shape.right() - x, shape.height()), face_.title, font(), false);
    }
    paintFocusRing(painter, shape, radius);
}

} // namespace nimbrel
