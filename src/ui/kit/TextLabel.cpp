/*
 * Measures and paints a plain-text label that is either one line, shrunk or elided to fit, or
 * wrapped text held to a line limit. Layout passes call the size hints and heightForWidth, which
 * fill mutable caches; paintEvent then draws from the same caches where it can, so measured and
 * drawn text agree. Cases these paths do not cover go to QLabel's own measuring and painting. Kept
 * layouts are compared with the current text and font before use and replaced when they differ.
 */
#include "ui/kit/TextLabel.h"

#include "base/Observation.h"
#include "base/Text.h"
#include "ui/kit/SingleLineText.h"
#include "ui/kit/Theme.h"
#include "ui/kit/WrappedTextHeights.h"

#include <QPainter>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace nimbrel {

namespace {
// Where text `height` tall begins in `area`, as the label's alignment places it.
qreal alignedTop(const QRect& area, Qt::Alignment alignment, qreal height)
{
    // QRect::bottom() is the last row inside, hence the + 1: for an area with top 10 and height 20
    // it is 29, so text 8 tall starts at 22.
    if (alignment & Qt::AlignBottom)
        return area.bottom() + 1 - height;
    if (alignment & Qt::AlignTop)
        return area.top();
    // Any other alignment centres; text taller than the area then starts above its top.
    return area.top() + (area.height() - height) / 2;
}
} // namespace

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
    // The gradient flag is a constant here, not read from the theme, so a gradient coming or going
    // does not concern the label's binding.
    const ThemedWidget::Look look {theme_.palette(), theme_.accent(), theme_.onAccent(), false};
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, colour_.value_or(colourOf(role_, look)));
    setPalette(palette);
}

void TextLabel::setColour(std::optional<QColor> colour)
{
    // No binding follows this plain member, so the palette has to be refreshed by hand below. An
    // empty value brings the role's colour back.
    colour_ = colour;
    Untracked untracked;
    applyColour();
}

void TextLabel::setMaximumLines(int lines)
{
    // Never below 1: paintElidedLines indexes its lines with maximumLines_ - 1.
    maximumLines_ = std::max(1, lines);
    // With word wrap on, QLabel marks its size policy as height-for-width, which is what makes
    // layouts ask heightForWidth.
    setWordWrap(maximumLines_ > 1);
    updateGeometry();
}

void TextLabel::setSizedByWidth(bool sized)
{
    sizedByWidth_ = sized;
    updateGeometry();
}

void TextLabel::setMinimumScale(qreal scale)
{
    // At 1.0 drawnFont returns the label's own font without measuring.
    minimumScale_ = std::clamp(scale, 0.1, 1.0);
    update();
}

void TextLabel::setElideMode(Qt::TextElideMode mode)
{
    elideMode_ = mode;
    update();
}

QFont TextLabel::drawnFont() const
{
    if (minimumScale_ >= 1.0)
        return font(); // measured only where it may shrink: measuring shapes the whole text, every paint
    const qreal natural = QFontMetricsF(font(), const_cast<TextLabel*>(this)).horizontalAdvance(text());
    const qreal room = contentsRect().width();
    // Text of no width stops here too, before it becomes a divisor.
    if (natural <= room || natural <= 0)
        return font();
    // Example: 200 px of text in 150 px of room asks for 0.75. For a 13 px font with a minimum of
    // 0.7, the floor of 9.75 is 9 but the ceiling of 9.1 is 10, so 10 px is used.
    const qreal scale = std::max(minimumScale_, room / natural);
    QFont smaller = font();
    if (font().pixelSize() > 0) // kit styles are sized in pixels, which come whole: never below the minimum
        smaller.setPixelSize(std::max(qCeil(font().pixelSize() * minimumScale_), qFloor(font().pixelSize() * scale)));
    else
        smaller.setPointSizeF(font().pointSizeF() * scale);
    return smaller;
}

// The layout stays owned by line_ and is replaced when the text or font changes, so callers use
// the pointer at once and do not keep it.
const QTextLayout* TextLabel::singleLine() const
{
    const QString shown = text();
    const bool plain = !shown.isEmpty() && !shown.endsWith(u' ') && !shown.contains(u'\n') && !shown.contains(u'\r')
        && !shown.contains(u'\t') && !shown.isRightToLeft(); // QLabel sets right-to-left text at the right
    // An unset indent is -1, which QLabel treats as none while the frame width is 0; only a
    // positive one moves the text.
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
    // This cannot loop: minimumSizeHint calls back into sizeHint only when the limit is one line.
    if (maximumLines_ > 1 && sizedByWidth_)
        return minimumSizeHint();
    QSize hint = QLabel::sizeHint();
    if (maximumLines_ > 1)
        hint.setHeight(std::min(hint.height(), fontMetrics().lineSpacing() * maximumLines_));
    return hint;
}

TextLabel::Measure TextLabel::measure() const
{
    return {text(), font(), contentsMargins(), maximumLines_, margin(), indent(), alignment()};
}

int TextLabel::heightForWidth(int width) const
{
    // A change in any measured input empties all the slots at once; width -1 marks an empty one.
    if (Measure now = measure(); !(now == measured_)) {
        measured_ = std::move(now);
        heights_.fill({-1, 0});
    }
    for (const auto& [at, height] : heights_) {
        if (at == width)
            return height;
    }
    int natural = 0;
    if (maximumLines_ > 1 && sizedByWidth_) {
        const QMargins margins = contentsMargins();
        const int room = width - margins.left() - margins.right();
        const QString shown = wrappedText();
        // One shaping serves every width, so it is rebuilt only for a new text or font, not when
        // the label is resized.
        if (!heightsAtWidths_ || heightsAtWidths_->text() != shown || heightsAtWidths_->font() != font())
            heightsAtWidths_ = std::make_unique<WrappedTextHeights>(shown, font(), const_cast<TextLabel*>(this));
        // No fit comes back for right-to-left text, for a word wider than the room or for room of
        // zero or less; a real layout then gives the height.
        const auto fit = heightsAtWidths_->fit(room);
        natural = (fit ? fit->height : layOutWrapped(room).height) + margins.top() + margins.bottom();
    } else {
        natural = QLabel::heightForWidth(width);
    }
    // A negative height from QLabel means it has none for this width and passes through. Otherwise
    // the limit caps it: 3 lines spaced 16 apart with margins of 2 and 2 give at most 52, so 84
    // becomes 52.
    if (maximumLines_ > 1 && natural >= 0) {
        const QMargins margins = contentsMargins();
        natural = std::min(natural, fontMetrics().lineSpacing() * maximumLines_ + margins.top() + margins.bottom());
    }
    // The slots are filled in a ring, the oldest answer making way for the newest.
    heights_[size_t(nextHeight_)] = {width, natural};
    nextHeight_ = (nextHeight_ + 1) % int(heights_.size());
    return natural;
}

QString TextLabel::wrappedText() const
{
    // QTextLayout breaks a line at a line separator but not at a newline. The swap is one
    // character for one, so positions in the text stay the same.
    QString shown = text();
    shown.replace(u'\n', QChar::LineSeparator);
    return shown;
}

bool TextLabel::keeps(const Wrapped& wrapped, const QString& shown) const
{
    // Horizontal alignment is part of the layout's options and must match; vertical alignment is
    // applied only when drawing, so it is left out. A slot not yet used has no layout and fails.
    return wrapped.layout && wrapped.layout->text() == shown && wrapped.layout->font() == font()
        && wrapped.layout->textOption().alignment() == (alignment() & Qt::AlignHorizontal_Mask);
}

// The reference points into wrapped_ and holds only until its slot is taken for another width or
// text.
const TextLabel::Wrapped& TextLabel::layOutWrapped(int width) const
{
    const QString shown = wrappedText();
    for (const Wrapped& kept : wrapped_) {
        if (kept.width == width && keeps(kept, shown))
            return kept;
    }
    Wrapped& wrapped = wrapped_[size_t(nextWrapped_)];
    nextWrapped_ = (nextWrapped_ + 1) % int(wrapped_.size());
    // Where only the width differs, the layout object is kept and just its lines are set anew.
    if (!keeps(wrapped, shown)) {
        wrapped.layout = std::make_unique<QTextLayout>(shown, font(), const_cast<TextLabel*>(this));
        wrapped.layout->setCacheEnabled(true); // the paint at this width draws it without shaping it again
        QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        wrapped.layout->setTextOption(option);
    }
    // As Qt sets wrapped text: lines a leading apart, each on a whole pixel.
    const qreal leading = fontMetrics().leading();
    qreal height = -leading;
    int lines = 0;
    wrapped.layout->beginLayout();
    for (QTextLine line = wrapped.layout->createLine(); line.isValid(); line = wrapped.layout->createLine()) {
        // Margins wider than the label make the width negative.
        line.setLineWidth(std::max(0, width));
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        ++lines;
    }
    wrapped.layout->endLayout();
    // The width as asked, not as clamped, so that the search above finds it again.
    wrapped.width = width;
    wrapped.height = lines == 0 ? fontMetrics().height() : int(std::ceil(height));
    return wrapped;
}

QSize TextLabel::minimumSizeHint() const
{
    // A single line may shrink and elide; wrapped text keeps its lines.
    if (maximumLines_ == 1)
        return {std::min(sizeHint().width(), fontMetrics().averageCharWidth() * 4), fontMetrics().height()};
    if (sizedByWidth_) {
        const QMargins margins = contentsMargins();
        return {fontMetrics().averageCharWidth() * 4 + margins.left() + margins.right(),
                fontMetrics().height() + margins.top() + margins.bottom()};
    }
    return QLabel::minimumSizeHint();
}

void TextLabel::paintEvent(QPaintEvent* event)
{
    if (maximumLines_ > 1) {
        // Shorter than its most lines at this width: nothing to cut, no need to lay it out to find out.
        const QMargins margins = contentsMargins();
        // The comparison is strict because heightForWidth caps its answer: a height equal to the
        // cap may be text that just fits or text that was cut, and only paintElidedLines can tell
        // which.
        const bool whole = heightForWidth(width()) < fontMetrics().lineSpacing() * maximumLines_ + margins.top() + margins.bottom();
        if (whole && sizedByWidth_) {
            paintWrapped();
            return;
        }
        if (whole || !paintElidedLines())
            QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    // Shrinking is tried first, since the cached line is laid out in the full-size font. The
    // smaller text is still elided: the minimum scale can leave it too wide.
    if (const QFont fitted = drawnFont(); fitted != font()) {
        painter.setFont(fitted);
        const QString cut = QFontMetricsF(fitted, this).elidedText(text(), elideMode_, contentsRect().width());
        painter.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, cut);
        return;
    }
    if (const QTextLayout* line = singleLine()) {
        drawLeftAlignedLine(painter, contentsRect(), *line, elideMode_);
        return;
    }
    if (fontMetrics().horizontalAdvance(text()) <= contentsRect().width()) {
        // QLabel opens a painter of its own, and a widget takes only one at a time.
        painter.end();
        QLabel::paintEvent(event);
        return;
    }
    const QString elided = fontMetrics().elidedText(text(), elideMode_, contentsRect().width());
    painter.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, elided);
}

void TextLabel::paintWrapped()
{
    const QRect area = contentsRect();
    // Without a match, or without a fit at this width, the text is drawn from a full layout below.
    if (heightsAtWidths_ && heightsAtWidths_->text() == wrappedText() && heightsAtWidths_->font() == font()) {
        // Drawn from the shaping its height was measured with, as that shaping broke it.
        if (const auto fit = heightsAtWidths_->fit(area.width())) {
            QPainter painter(this);
            painter.setPen(palette().color(QPalette::WindowText));
            // A whole pixel, so that centring by halves does not put the lines between pixels.
            const qreal top = std::floor(alignedTop(area, alignment(), fit->height));
            heightsAtWidths_->draw(painter, QPointF(area.left(), top), area.width(), alignment());
            return;
        }
    }
    const Wrapped& wrapped = layOutWrapped(area.width());
    // Qt's layout has the last word on the height: where it differs from the measured one, it stands from now on.
    const QMargins margins = contentsMargins();
    const int laidOut = wrapped.height + margins.top() + margins.bottom();
    // Heights at the line cap are left alone. The corrected height is stored before the new layout
    // pass is requested, so the next paint finds them equal and does not request another.
    for (auto& [at, height] : heights_) {
        if (at == width() && height != laidOut && height < fontMetrics().lineSpacing() * maximumLines_) {
            height = laidOut;
            updateGeometry();
        }
    }
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    wrapped.layout->draw(&painter, QPointF(area.left(), std::floor(alignedTop(area, alignment(), wrapped.height))));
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
    // No painter has been opened yet, which leaves the widget free for QLabel's.
    if (lines.size() <= maximumLines_)
        return false;

    // Space is reserved for the full number of lines. Each line carries its own offset from the
    // layout, so all of them are drawn from this one top.
    const qreal top = alignedTop(area, alignment(), lineHeight * maximumLines_);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    for (int i = 0; i < maximumLines_ - 1; ++i)
        lines[i].draw(&painter, QPointF(area.left(), top));
    // The rest runs on in one elided line; no more of it than the width could ever show is shaped.
    QString rest = text::leftGraphemes(QStringView(shown).sliced(lines[maximumLines_ - 1].textStart()), area.width());
    // Later paragraphs join the last line: with a limit of 2, the lines a, b and c show as "a" and
    // then "b c".
    rest.replace(QChar::LineSeparator, u' ');
    const QString last = fontMetrics().elidedText(rest, Qt::ElideRight, area.width());
    // Drawing at a point ignores alignment, so the offset is worked out here: 80 px of text in 100
    // px moves 10 when centred and 20 when right-aligned.
    qreal left = area.left();
    const int lastWidth = fontMetrics().horizontalAdvance(last);
    if (alignment() & Qt::AlignHCenter)
        left += (area.width() - lastWidth) / 2.0;
    else if (alignment() & Qt::AlignRight)
        left += area.width() - lastWidth;
    // The point given is the baseline, hence the added ascent.
    painter.drawText(QPointF(left, top + lineHeight * (maximumLines_ - 1) + fontMetrics().ascent()), last);
    return true;
}

} // namespace nimbrel
