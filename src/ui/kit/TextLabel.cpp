#include "ui/kit/TextLabel.h"

#include "base/Observation.h"
#include "ui/kit/SingleLineText.h"
#include "ui/kit/Theme.h"

#include <QPainter>

namespace nimbrel {

TextLabel::TextLabel(Theme& theme, const QString& text, TextStyle style, ColourRole role, QWidget* parent)
    : QLabel(parent)
    , theme_(theme)
    , role_(role)
{
    setTextFormat(Qt::PlainText);
    // Inside a button or a list Qt would draw with the button or base text role, not the colour set here.
    setForegroundRole(QPalette::WindowText);
    setText(text);
    setFont(style.font());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    bind(this, [this] { applyColour(); });
}

void TextLabel::applyColour()
{
    const ThemedWidget::Look look {theme_.palette(), theme_.accent(), theme_.onAccent(), false};
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, colour_.value_or(colourOf(role_, look)));
    setPalette(palette);
}

void TextLabel::setColour(std::optional<QColor> colour)
{
    colour_ = colour;
    Untracked untracked;
    applyColour();
}

void TextLabel::setMaximumLines(int lines)
{
    maximumLines_ = std::max(1, lines);
    setWordWrap(maximumLines_ > 1);
    updateGeometry();
}

QSize TextLabel::sizeHint() const
{
    QSize hint = QLabel::sizeHint();
    if (maximumLines_ > 1)
        hint.setHeight(std::min(hint.height(), fontMetrics().lineSpacing() * maximumLines_));
    return hint;
}

QSize TextLabel::minimumSizeHint() const
{
    // A single line may shrink and elide; wrapped text keeps its lines.
    if (maximumLines_ == 1)
        return {std::min(QLabel::minimumSizeHint().width(), fontMetrics().averageCharWidth() * 4),
                fontMetrics().height()};
    return QLabel::minimumSizeHint();
}

void TextLabel::paintEvent(QPaintEvent* event)
{
    if (maximumLines_ > 1) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    // Nearly every label: one line from the left, drawn from one shaped layout
    // (drawText would turn breaks and tabs into spaces, a layout would not).
    const bool plainLine = !text().contains(u'\n') && !text().contains(u'\r') && !text().contains(u'\t');
    if (alignment() == (Qt::AlignLeft | Qt::AlignVCenter) && plainLine) {
        drawLeftAlignedLine(painter, contentsRect(), text());
        return;
    }
    if (fontMetrics().horizontalAdvance(text()) <= contentsRect().width()) {
        painter.end();
        QLabel::paintEvent(event);
        return;
    }
    const QString elided = fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
    painter.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, elided);
}

} // namespace nimbrel
