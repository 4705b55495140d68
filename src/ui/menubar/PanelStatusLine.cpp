/*
 * Paints a symbol beside one or two lines of text, all held as members that show() replaces.
 * show() compares the new values with the old and asks for a repaint only on a change, and for a
 * new layout only when the texts' size differs. The size hints and paintEvent share textsHeight(),
 * so the room asked for matches what is drawn.
 */
#include "ui/menubar/PanelStatusLine.h"

#include "ui/kit/AccessibleRole.h"
#include "ui/kit/ColourRole.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/TextStyle.h"

#include <QPainter>

namespace nimbrel {

namespace {
constexpr TextStyle statusStyle {13, QFont::DemiBold};
constexpr TextStyle detailStyle {10, QFont::Normal};
constexpr int symbolPoints = 17;
constexpr QSize symbolBox {30, 24};
// The symbol box's width of 30 and a gap of 10.
constexpr int textLeft = 30 + 10;
constexpr int lineSpacing = 1;
} // namespace

PanelStatusLine::PanelStatusLine(Theme& theme, QWidget* parent)
    : ThemedWidget(theme, parent)
{
    setAccessibleRole(this, QAccessible::StaticText);
}

void PanelStatusLine::show(const QString& symbol, const QColor& colour, const QString& status,
                           const std::optional<QString>& detail)
{
    // The old size has to be read before the lines take their new texts below.
    const int height = textsHeight();
    const int width = std::max(status_.size().width(), hasDetail_ ? detail_.size().width() : 0);
    // Each line takes its new text whether or not the other changed.
    const bool statusChanged = status_.set(status, statusStyle.font());
    const bool detailChanged = detail_.set(detail.value_or(QString()), detailStyle.font());
    // No detail and an empty one both set an empty string, so only this flag tells them apart; an
    // empty one still counts as a line.
    const bool presenceChanged = std::exchange(hasDetail_, detail.has_value()) != detail.has_value();
    if (!statusChanged && !detailChanged && !presenceChanged && symbol == symbol_ && colour == colour_)
        return;
    symbol_ = symbol;
    colour_ = colour;
    update();
    if (textsHeight() != height || std::max(status_.size().width(), hasDetail_ ? detail_.size().width() : 0) != width)
        updateGeometry();
}

int PanelStatusLine::textsHeight() const
{
    return status_.size().height() + (hasDetail_ ? lineSpacing + detail_.size().height() : 0);
}

QSize PanelStatusLine::sizeHint() const
{
    const int texts = std::max(status_.size().width(), hasDetail_ ? detail_.size().width() : 0);
    return {textLeft + texts, std::max(symbolBox.height(), textsHeight())};
}

QSize PanelStatusLine::minimumSizeHint() const
{
    // Leaves the texts out of the width, so a long status can't force the panel wider.
    return {textLeft, sizeHint().height()};
}

QStringList PanelStatusLine::paintedTexts() const
{
    QStringList texts;
    if (!status_.text().isEmpty())
        texts.append(status_.text());
    if (hasDetail_ && !detail_.text().isEmpty())
        texts.append(detail_.text());
    return texts;
}

void PanelStatusLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The symbol and the texts each centred in the line's height, as a row
    // centres its parts.
    const int boxTop = (height() - symbolBox.height()) / 2;
    painter.drawPixmap(QPointF((symbolBox.width() - symbolPoints) / 2.0, boxTop + (symbolBox.height() - symbolPoints) / 2.0),
                       symbols::pixmap(symbol_, colour_, symbolPoints, devicePixelRatioF()));
    const int top = (height() - textsHeight()) / 2;
    // Below 40 wide nothing is left for the texts, and the max stops the width going negative.
    const qreal width = std::max(0, this->width() - textLeft);
    const int statusHeight = status_.size().height();
    painter.setPen(colourOf(ColourRole::primary, look()));
    status_.draw(painter, QRectF(textLeft, top, width, statusHeight));
    if (hasDetail_) {
        painter.setPen(colourOf(ColourRole::secondary, look()));
        detail_.draw(painter, QRectF(textLeft, top + statusHeight + lineSpacing, width, detail_.size().height()));
    }
}

} // namespace nimbrel
