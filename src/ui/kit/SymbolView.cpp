/*
 * Paints one tinted symbol, centred in a widget of fixed size. The constructor and setSymbol
 * request the drawing ahead of time, and paintEvent fetches it with the same name, size and pixel
 * ratio.
 */
#include "ui/kit/SymbolView.h"

#include "ui/kit/Symbols.h"

#include <QPainter>

namespace nimbrel {

SymbolView::SymbolView(Theme& theme, QString symbol, int points, ColourRole role, QWidget* parent)
    : ThemedWidget(theme, parent)
    , symbol_(std::move(symbol))
    , points_(points)
    , role_(role)
    , box_(points, points)
{
    setFixedSize(box_);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    symbols::prepare(symbol_, points_, devicePixelRatioF());
}

void SymbolView::setSymbol(const QString& symbol)
{
    if (symbol == symbol_)
        return;
    symbol_ = symbol;
    symbols::prepare(symbol_, points_, devicePixelRatioF());
    update();
}

void SymbolView::setColour(std::optional<QColor> colour)
{
    colour_ = colour;
    update();
}

void SymbolView::setBox(QSize box)
{
    box_ = box;
    setFixedSize(box_);
}

void SymbolView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPixmap picture =
        symbols::pixmap(symbol_, shownColour(), points_, devicePixelRatioF());
    // A 16 point symbol in a 24 by 20 box lands at (4, 2). Dividing by 2.0 keeps the half when the
    // difference is odd.
    const QPointF at((width() - points_) / 2.0, (height() - points_) / 2.0);
    painter.drawPixmap(at, picture);
}

} // namespace nimbrel
