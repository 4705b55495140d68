/*
 * Draws a round badge from a photo or, without one, from an initial. The constructor settles the
 * initial, the squared photo and the fixed size; paintEvent() then chooses between the two looks
 * and keeps the scaled photo for later paints.
 */
#include "ui/kit/ConsoleAvatar.h"

#include "ui/kit/AccessibleRole.h"
#include "ui/kit/CenterSquareCrop.h"
#include "ui/kit/TextStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextBoundaryFinder>

#include <cmath>

namespace nimbrel {

ConsoleAvatar::ConsoleAvatar(Theme& theme, Face face, QWidget* parent)
    : ThemedWidget(theme, parent)
    , face_(std::move(face))
    , initial_(initialOf(face_.name))
{
    // Squared before any painting, because paintEvent() scales to equal sides with the aspect
    // ratio ignored and would squash an oblong photo.
    face_.photo = centerSquareCrop(face_.photo);
    setFixedSize(face_.size, face_.size);
    setAccessibleRole(this, QAccessible::Graphic);
    setAccessibleName(face_.name.trimmed());
}

QString ConsoleAvatar::initialOf(const QString& name)
{
    qsizetype start = 0;
    qsizetype end = name.size();
    const auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (start < end && isBlank(name[start]))
        ++start;
    while (end > start && isBlank(name[end - 1]))
        --end;
    // A line break, a direction mark or a zero-width space in front would be an initial that shows nothing.
    while (start < end && (name[start].isSpace() || name[start].category() == QChar::Other_Format))
        ++start;
    // An empty name gets here with nothing left, and so does one made only of line breaks.
    if (start == end)
        return QStringLiteral("?");
    const QString trimmed = name.mid(start, end - start);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, trimmed);
    // A letter followed by a combining accent is two QChars but one grapheme, so both are taken.
    const qsizetype first = graphemes.toNextBoundary();
    return trimmed.left(first > 0 ? first : trimmed.size()).toUpper();
}

void ConsoleAvatar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(0, 0, face_.size, face_.size);
    if (!face_.photo.isNull()) {
        const qreal ratio = devicePixelRatioF();
        const int pixels = int(std::ceil(face_.size * ratio));
        // 30 points at a ratio of 1.25 are 37.5 pixels, rounded up to 38. The test also holds on
        // the first paint, when scaled_ is null and its width 0, and after a move to a screen that
        // needs another pixel count.
        if (scaled_.width() != pixels) {
            scaled_ = face_.photo.scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            scaled_.setDevicePixelRatio(ratio);
        }
        QPainterPath clip;
        clip.addEllipse(circle);
        painter.setClipPath(clip);
        painter.drawImage(circle, scaled_);
        return;
    }
    const QColor tint = face_.tint.value_or(look().accent);
    QColor wash = tint;
    wash.setAlphaF(wash.alphaF() * (look().palette.dark ? 0.22f : 0.13f));
    painter.setPen(Qt::NoPen);
    painter.setBrush(wash);
    painter.drawEllipse(circle);
    // A 30-point badge gets 0.42 * 30 = 12.6, so a 13-point letter.
    painter.setFont(TextStyle {qreal(std::lround(0.42 * face_.size)), QFont::DemiBold}.font());
    painter.setPen(tint);
    painter.drawText(circle, Qt::AlignCenter | Qt::TextSingleLine, initial_);
}

} // namespace nimbrel
