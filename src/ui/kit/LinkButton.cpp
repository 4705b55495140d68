/*
 * Paints a button as a line of link text and sizes it to that text plus room for the focus ring.
 * The base button gets a copy of the title with its ampersands made literal, while measuring and
 * painting both use the plain title.
 */
#include "ui/kit/LinkButton.h"

#include "ui/kit/KitAccessibility.h"
#include "ui/kit/PlainText.h"

#include <QPainter>

namespace nimbrel {

namespace {
constexpr int ringRoom = 2;
} // namespace

LinkButton::LinkButton(Theme& theme, const QString& title, TextStyle style, ColourRole role, QWidget* parent)
    : KitButton(theme, title, parent)
    , title_(title)
    , role_(role)
{
    useKitAccessibility();
    setText(withLiteralAmpersands(title));
    setFont(style.font());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize LinkButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // The room counts on both sides: a title 40 wide and 14 high gives 44 by 18.
    return {metrics.horizontalAdvance(title_) + 2 * ringRoom, metrics.height() + 2 * ringRoom};
}

void LinkButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Disabled, grey at half strength, as every kit control dims.
    QColor colour = colourOf(role_, look());
    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    if (!isEnabled())
        colour = look().palette.secondaryText();
    else if (isDown())
        colour.setAlphaF(colour.alphaF() * 0.6f);
    // The underline goes on a copy, so the widget's own font, which sizeHint() measures, stays as
    // set.
    QFont face = font();
    face.setUnderline(isEnabled() && underMouse());
    painter.setFont(face);
    painter.setPen(colour);
    const QRectF text = QRectF(rect()).adjusted(ringRoom, ringRoom, -ringRoom, -ringRoom);
    painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, title_);
    paintFocusRing(painter, text.adjusted(-1, 0, 1, 0), 3);
}

} // namespace nimbrel
