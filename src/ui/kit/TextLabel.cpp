#include "ui/kit/TextLabel.h"

#include "base/Observation.h"
#include "base/Text.h"
#include "ui/kit/SingleLineText.h"
#include "ui/kit/Theme.h"

#include <QPainter>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>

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

TextLabel::~TextLabel() = default;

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

void TextLabel::setMinimumScale(qreal scale)
{
    minimumScale_ = std::clamp(scale, 0.1, 1.0);
    update();
}

QFont TextLabel::drawnFont() const
{
    if (minimumScale_ >= 1.0)
        return font(); // measured only where it may shrink: measuring shapes the whole text, every paint
    const qreal natural = QFontMetricsF(font(), const_cast<TextLabel*>(this)).horizontalAdvance(text());
    const qreal room = contentsRect().width();
    if (natural <= room || natural <= 0)
        return font();
    const qreal scale = std::max(minimumScale_, room / natural);
    QFont smaller = font();
    if (font().pixelSize() > 0) // kit styles are sized in pixels, which come whole: never below the minimum
        smaller.setPixelSize(std::max(qCeil(font().pixelSize() * minimumScale_), qFloor(font().pixelSize() * scale)));
    else
        smaller.setPointSizeF(font().pointSizeF() * scale);
    return smaller;
}

const QTextLayout* TextLabel::singleLine() const
{
    const QString shown = text();
    const bool plain = !shown.isEmpty() && !shown.endsWith(u' ') && !shown.contains(u'\n') && !shown.contains(u'\r')
        && !shown.contains(u'\t') && !shown.isRightToLeft(); // QLabel sets right-to-left text at the right
    if (maximumLines_ > 1 || !plain || alignment() != (Qt::AlignLeft | Qt::AlignVCenter) || margin() != 0
        || frameWidth() != 0 || indent() > 0)
        return nullptr;
    if (!line_ || line_->text() != shown || lineFont_ != font()) {
        lineFont_ = font();
        line_ = layOutLine(shown, lineFont_, const_cast<TextLabel*>(this));
    }
    return line_.get();
}

QSize TextLabel::sizeHint() const
{
    if (const QTextLayout* line = singleLine()) {
        // As QLabel measures it: the line's bounds on whole pixels, and the margins.
        const QTextLine only = line->lineAt(0);
        const QMargins margins = contentsMargins();
        return QSize(qCeil(only.naturalTextWidth()) + margins.left() + margins.right(),
                     qCeil(only.ascent() + only.descent()) + margins.top() + margins.bottom())
            .expandedTo(minimumSize());
    }
    QSize hint = QLabel::sizeHint();
    if (maximumLines_ > 1)
        hint.setHeight(std::min(hint.height(), fontMetrics().lineSpacing() * maximumLines_));
    return hint;
}

int TextLabel::heightForWidth(int width) const
{
    const int natural = QLabel::heightForWidth(width);
    if (maximumLines_ <= 1 || natural < 0)
        return natural;
    const QMargins margins = contentsMargins();
    return std::min(natural, fontMetrics().lineSpacing() * maximumLines_ + margins.top() + margins.bottom());
}

QSize TextLabel::minimumSizeHint() const
{
    // A single line may shrink and elide; wrapped text keeps its lines.
    if (maximumLines_ == 1)
        return {std::min(sizeHint().width(), fontMetrics().averageCharWidth() * 4), fontMetrics().height()};
    return QLabel::minimumSizeHint();
}

void TextLabel::paintEvent(QPaintEvent* event)
{
    if (maximumLines_ > 1) {
        if (!paintElidedLines())
            QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    if (const QFont fitted = drawnFont(); fitted != font()) {
        painter.setFont(fitted);
        const QString cut = QFontMetricsF(fitted, this).elidedText(text(), Qt::ElideRight, contentsRect().width());
        painter.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, cut);
        return;
    }
    if (const QTextLayout* line = singleLine()) {
        drawLeftAlignedLine(painter, contentsRect(), *line);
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

bool TextLabel::paintElidedLines()
{
    const QRect area = contentsRect();
    QString shown = text();
    shown.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(shown, font(), this);
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const qreal lineHeight = fontMetrics().lineSpacing();
    QList<QTextLine> lines;
    layout.beginLayout();
    // One line past the last shown is enough to know the text does not fit.
    while (lines.size() <= maximumLines_) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(area.width());
        line.setPosition(QPointF(0, lineHeight * lines.size()));
        lines.append(line);
    }
    layout.endLayout();
    if (lines.size() <= maximumLines_)
        return false;

    const qreal height = lineHeight * maximumLines_;
    qreal top = area.top();
    if (alignment() & Qt::AlignBottom)
        top = area.bottom() + 1 - height;
    else if (!(alignment() & Qt::AlignTop))
        top = area.top() + (area.height() - height) / 2;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    for (int i = 0; i < maximumLines_ - 1; ++i)
        lines[i].draw(&painter, QPointF(area.left(), top));
    // The rest runs on in one elided line; no more of it than the width could ever show is shaped.
    QString rest = text::leftGraphemes(QStringView(shown).sliced(lines[maximumLines_ - 1].textStart()), area.width());
    rest.replace(QChar::LineSeparator, u' ');
    const QString last = fontMetrics().elidedText(rest, Qt::ElideRight, area.width());
    qreal left = area.left();
    const int lastWidth = fontMetrics().horizontalAdvance(last);
    if (alignment() & Qt::AlignHCenter)
        left += (area.width() - lastWidth) / 2.0;
    else if (alignment() & Qt::AlignRight)
        left += area.width() - lastWidth;
    painter.drawText(QPointF(left, top + lineHeight * (maximumLines_ - 1) + fontMetrics().ascent()), last);
    return true;
}

} // namespace nimbrel
