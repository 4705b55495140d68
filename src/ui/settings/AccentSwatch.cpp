/*
 * Draws a round, checkable colour button and names it for assistive tools from its tooltip.
 * setFill() follows a colour through a binding, and setSelected() is told from outside whether
 * this swatch is the chosen one. Both ask for a repaint, which takes the face from a kept drawing
 * and lays the focus ring over it.
 */
#include "ui/settings/AccentSwatch.h"

#include "base/Observation.h"
#include "ui/kit/ConsolePalette.h"
#include "ui/kit/KeptDrawing.h"
#include "ui/kit/Symbols.h"

#include <QPainter>
#include <QRegularExpression>

namespace nimbrel {

QString accentSwatchName(const QString& help)
{
    // The hyphen stands last in the class, so it is a plain character and not a range. "Custom -
    // pick any color" is cut to "Custom " and trimmed to "Custom"; a tip that starts with "("
    // leaves nothing and is used whole.
    static const QRegularExpression cut(QStringLiteral("[(-]"));
    const QString first = help.section(cut, 0, 0);
    // Trim blanks but never line breaks, as the tip is written.
    qsizetype start = 0;
    qsizetype end = first.size();
    auto blank = [](QChar c) { return c.isSpace() && c != u'\n' && c != u'\r'; };
    while (start < end && blank(first.at(start)))
        ++start;
    while (end > start && blank(first.at(end - 1)))
        --end;
    const QString name = first.mid(start, end - start);
    return name.isEmpty() ? help : name;
}

AccentSwatch::AccentSwatch(Theme& theme, const QString& help, const QString& symbol, QWidget* parent)
    : KitButton(theme, accentSwatchName(help), parent)
    , symbol_(symbol)
{
    setToolTip(help);
    setCheckable(true);
    setFixedSize(sizeHint());
}

void AccentSwatch::setFill(std::function<QColor()> fill)
{
    bind(this, [this, fill] {
        fill_ = fill();
        update();
    });
}

void AccentSwatch::setSelected(bool selected)
{
    // A click doesn't change the checked state, as nextCheckState() is empty, so the ring and the
    // checked state move together here.
    selected_ = selected;
    setChecked(selected); // read as selected by assistive tools
    update();
}

bool AccentSwatch::hitButton(const QPoint& at) const
{
    const QPointF centre = QRectF(rect()).center();
    const QPointF off = QPointF(at) - centre;
    // Clicks count within 13 points of the centre, not in the whole square. At 32 by 32 the centre
    // is (16, 16): (29, 16) gives 169 and hits, (25, 26) gives 181 and misses.
    return off.x() * off.x() + off.y() * off.y() <= 13.0 * 13.0;
}

void AccentSwatch::paintEvent(QPaintEvent*)
{
    const bool dark = look().palette.dark;
    // The key must name whatever paintFace() draws from, or a stale picture would be reused. Dark
    // is bit 0 and selected bit 1, so dark and selected gives 3; size and pixel ratio are passed
    // separately.
    const QString state = QStringLiteral("accentSwatch ") + colourKey(fill_) + u' '
                          + QString::number(int(dark) | int(selected_) << 1) + u' ' + symbol_;
    QPainter painter(this);
    painter.drawPixmap(0, 0, keptDrawing(state, size(), devicePixelRatioF(), [&](QPainter& face) {
                           paintFace(face, dark);
                       }));
    painter.setRenderHint(QPainter::Antialiasing);
    if (showsFocusRing())
        paintFocusRing(painter, QRectF(rect()).adjusted(1, 1, -1, -1), 15);
}

void AccentSwatch::paintFace(QPainter& painter, bool dark) const
{
    const QColor ring = dark ? QColor(Qt::white) : greyOf(0.13);
    const QPointF centre = QRectF(rect()).center();
    const QRectF disc(centre.x() - 10, centre.y() - 10, 20, 20);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill_);
    painter.drawEllipse(disc);
    QColor rim = ring;
    rim.setAlphaF(0.14);
    painter.setPen(QPen(rim, 1));
    painter.setBrush(Qt::NoBrush);
    // Half a point inwards keeps the 1-point line inside the disc's edge.
    painter.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
    if (!symbol_.isEmpty()) {
        const QPixmap picture = symbols::pixmap(symbol_, Qt::white, 11, devicePixelRatioF());
        // The pixmap's size is in device pixels; dividing by its ratio gives the points needed for
        // centring.
        const QSizeF size = QSizeF(picture.size()) / picture.devicePixelRatio();
        painter.drawPixmap(QPointF(centre.x() - size.width() / 2, centre.y() - size.height() / 2), picture);
    }
    if (selected_) {
        QColor chosen = ring;
        chosen.setAlphaF(0.85);
        painter.setPen(QPen(chosen, 2));
        // Radius 13 with a 2-point pen covers 12 to 14, inside the widget's 16. The brush is still
        // off from the rim, so the disc isn't painted over.
        painter.drawEllipse(disc.adjusted(-3, -3, 3, 3));
    }
}

} // namespace nimbrel
