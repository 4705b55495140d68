/*
 * Draws two borderless buttons, one labelled by a symbol and one by a short text. Both take their
 * colour from a role unless a fixed colour is set, and finish by painting the focus ring over the
 * label. The symbol button's face decides its size, picture and hit area together, so replacing
 * the face updates all of them.
 */
#include "ui/kit/IconButton.h"

#include "ui/kit/AccessibleText.h"
#include "ui/kit/PlainText.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/TextStyle.h"

#include <QPainter>

namespace nimbrel {

IconButton::IconButton(Theme& theme, Face face, const QString& accessibleName, QWidget* parent)
    : KitButton(theme, accessibleName, parent)
    , face_(std::move(face))
{
    setToolTip(plainToolTip(accessibleName));
    setFixedSize(face_.box);
    // Asks for the symbol at the size and pixel ratio paintEvent will use; setFace must repeat
    // this for a new symbol.
    symbols::prepare(face_.symbol, face_.points, devicePixelRatioF());
}

void IconButton::setFace(Face face, const QString& accessibleName)
{
    face_ = std::move(face);
    setAccessibleNameIfNew(this, accessibleName);
    setToolTip(plainToolTip(accessibleName));
    setFixedSize(face_.box);
    symbols::prepare(face_.symbol, face_.points, devicePixelRatioF());
    update();
}

void IconButton::setDrawnOpacity(qreal opacity)
{
    opacity_ = opacity;
    update();
}

bool IconButton::hitButton(const QPoint& at) const
{
    if (!face_.washedCircle)
        return rect().contains(at);
    // In a 26 by 26 box the centre is (13, 13) and the radius 13. A click at (2, 2) is 11 off both
    // ways, and 242 exceeds 169, so the corner misses.
    const QPointF centre = QRectF(rect()).center();
    const qreal radius = std::min(width(), height()) / 2.0;
    const QPointF d = QPointF(at) - centre;
    return d.x() * d.x() + d.y() * d.y() <= radius * radius;
}

void IconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity_);
    const QRectF box(QPointF(0, 0), QSizeF(face_.box));
    if (face_.washedCircle) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(look().palette.controlWash());
        painter.drawEllipse(box);
    }
    const QColor colour = face_.colour.value_or(colourOf(face_.role, look()));
    const QPixmap picture = symbols::pixmap(face_.symbol, colour, face_.points, devicePixelRatioF());
    // Centres the symbol: 11 points in a box of 26 start at 7.5.
    painter.drawPixmap(QPointF((box.width() - face_.points) / 2, (box.height() - face_.points) / 2), picture);
    // On a circle the radius shrinks with the inset, 26 / 2 - 1 = 12, so the ring stays round.
    paintFocusRing(painter, box.adjusted(1, 1, -1, -1), face_.washedCircle ? box.height() / 2 - 1 : 4);
}

TextButton::TextButton(Theme& theme, const QString& title, ColourRole role, QWidget* parent)
    : KitButton(theme, title, parent)
    , title_(title)
    , role_(role)
{
    // The button's text reads an ampersand as a shortcut mark, hence the escaping; painting and
    // measuring use the plain `title_`.
    setText(withLiteralAmpersands(title));
    setFont(style::control.font());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TextButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(title_) + 4, metrics.height() + 2};
}

void TextButton::setColour(std::optional<QColor> colour)
{
    colour_ = colour;
    update();
}

void TextButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor colour = colour_.value_or(colourOf(role_, look()));
    // While pressed, the label fades to 60 % of its own alpha.
    if (isDown())
        colour.setAlphaF(colour.alphaF() * 0.6f);
    painter.setPen(colour);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, title_);
    paintFocusRing(painter, QRectF(rect()).adjusted(1, 1, -1, -1), 3);
}

} // namespace nimbrel
