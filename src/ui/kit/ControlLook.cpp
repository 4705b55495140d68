/*
 * The measuring and drawing shared by buttons that carry a mark and a title. setUp prepares the
 * button; sizeHint, markRect and drawTitle then all rely on one row of focus ring room, mark, gap
 * and title, so a change to that row has to be made in all three. drawControlLabel paints the text
 * itself and elides it when the area is too narrow.
 */
#include "ui/kit/ControlLook.h"

#include "ui/kit/KeyboardFocusCue.h"
#include "ui/kit/PlainText.h"
#include "ui/kit/TextStyle.h"

#include <QAbstractButton>
#include <QPainter>

namespace nimbrel {

MarkedToggle::MarkedToggle(const QString& title, ControlSize size)
    : title_(title)
    , size_(size)
    , mark_(size == ControlSize::regular ? 14 : 12)
{
}

void MarkedToggle::setUp(QAbstractButton& button, Theme& theme, ThemedWidget::Look& look) const
{
    // A button's text treats "&" as a shortcut marker, hence the conversion; measuring and drawing
    // use the raw title_ instead.
    button.setText(withLiteralAmpersands(title_));
    if (!title_.isEmpty())
        button.setAccessibleName(title_);
    button.setFont((size_ == ControlSize::regular ? style::body : style::caption).font());
    button.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    followLook(&button, theme, look);
}

QRectF MarkedToggle::markRect(const QWidget& button) const
{
    // In a right-to-left button the mark sits against the right edge, with the same ring room
    // outside it.
    const qreal x = button.isRightToLeft() ? button.width() - focusRingRoom - mark_ : focusRingRoom;
    return {x, (button.height() - mark_) / 2.0, mark_, mark_};
}

QSize MarkedToggle::sizeHint(const QFont& font) const
{
    const int side = int(mark_) + 2 * focusRingRoom;
    if (title_.isEmpty())
        return {side, side};
    const QFontMetrics metrics(font);
    // The added point covers the rounding of the whole-number advance. drawControlLabel compares
    // the fractional width with its area and would elide a title that was over by a fraction.
    return {focusRingRoom + int(mark_) + int(gap()) + metrics.horizontalAdvance(title_) + 1,
            std::max(side, metrics.height())};
}

void MarkedToggle::drawTitle(QPainter& painter, const QWidget& button, const ThemedWidget::Look& look) const
{
    if (title_.isEmpty())
        return;
    const qreal start = focusRingRoom + mark_ + gap();
    painter.setPen(look.palette.primaryText());
    painter.setFont(button.font());
    // Both directions get the same width; right to left, the area starts at 0 and so ends where
    // the gap before the mark begins.
    drawControlLabel(painter, QRectF(button.isRightToLeft() ? 0 : start, 0, button.width() - start, button.height()),
                     title_);
}

namespace control_colours {
QColor offFill(const ThemedWidget::Look& look)
{
    if (look.palette.dark)
        return whiteAt(0.10);
    return look.gradientActive ? whiteAt(0.75) : QColor(Qt::white);
}
QColor offEdge(const ThemedWidget::Look& look) { return look.palette.dark ? whiteAt(0.22) : blackAt(0.22); }
QColor track(const ThemedWidget::Look& look) { return look.palette.dark ? whiteAt(0.16) : blackAt(0.10); }
QColor knob(const ThemedWidget::Look& look) { return look.palette.dark ? greyOf(0.86) : QColor(Qt::white); }
QColor pressedWash(const ThemedWidget::Look& look) { return look.palette.dark ? whiteAt(0.12) : blackAt(0.10); }
} // namespace control_colours

void drawControlLabel(QPainter& painter, const QRectF& area, const QString& text)
{
    // The direction comes from the text and not from the widget, so a Hebrew label is set at the
    // right even in a left-to-right window.
    const bool rightToLeft = text.isRightToLeft();
    const QFontMetricsF metrics(painter.font());
    const QString shown = metrics.horizontalAdvance(text) <= area.width()
        ? text
        : metrics.elidedText(text, Qt::ElideRight, area.width());
    painter.save();
    painter.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // AlignAbsolute stops Qt from swapping left and right under a right-to-left layout; the side
    // has already been chosen here.
    painter.drawText(area, Qt::AlignVCenter | Qt::AlignAbsolute | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft)
                               | Qt::TextSingleLine,
                     shown);
    painter.restore();
}

} // namespace nimbrel
