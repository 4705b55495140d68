/*
 * Paints one conversation row as a single button from the last Shown value it was given; the
 * avatar alone is a child widget. show() stores a new value, makes the avatar again if its look
 * has changed and asks for a repaint. leadingWidth() places the avatar while paintEvent() walks
 * the same columns on its own, so a width changed in one must change in the other.
 */
#include "ui/messages/ConversationRow.h"

#include "model/MessageTextScale.h"
#include "model/RelativeAgeText.h"
#include "ui/kit/ConsoleAvatar.h"
#include "ui/kit/ConsolePalette.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/TextStyle.h"

#include <QPainter>
#include <QPainterPath>

namespace nimbrel {

namespace {
constexpr int horizontalPadding = 12;
constexpr int verticalPadding = 8;
constexpr int gapBetween = 10;
constexpr int barWidth = 3;
constexpr int avatarSide = 30;
// The check takes a column 4 wider than this, in leadingWidth() and in paintEvent() alike.
constexpr int checkPoints = 11;
} // namespace

ConversationRow::ConversationRow(Theme& theme, const Clock& clock, QWidget* parent)
    : KitButton(theme, QString(), parent)
    , theme_(theme)
    , clock_(clock)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString ConversationRow::previewOf(const MessageThread& thread)
{
    // Line breaks stay in; paintEvent() turns them into spaces, while the accessible description
    // keeps them.
    return thread.isFromMe ? tr("You: ") + thread.lastMessage : thread.lastMessage;
}

QString ConversationRow::ageText() const
{
    // Reckoned from the clock at each call, so a painted age stays as it is until the next
    // repaint.
    return relativeAgeText(shown_.thread.receivedAt, clock_);
}

double ConversationRow::scale() const
{
    return messageTextScaleSnapped(shown_.textScale);
}

QFont ConversationRow::nameFont() const
{
    return TextStyle {11 * scale(), showsUnread() ? QFont::DemiBold : QFont::Medium}.font();
}

QFont ConversationRow::smallFont() const
{
    return TextStyle {10 * scale(), QFont::Normal}.font();
}

int ConversationRow::leadingWidth() const
{
    // Holding a value is what counts, not which one: an unticked row in select mode leaves room
    // for its circle too. The avatar starts at 12 + 3 + 10 = 25, or at 50 with the check's 11 + 4
    // + 10.
    const int check = shown_.selected ? checkPoints + 4 + gapBetween : 0;
    return horizontalPadding + check + barWidth + gapBetween;
}

void ConversationRow::show(Shown shown)
{
    if (shown == shown_)
        return;
    // Both comparisons need the old shown_, so they come before the move. cacheKey() tells photos
    // apart without reading their pixels; a picture decoded anew has a new key and counts as
    // changed here.
    const bool faceChanged = !avatar_ || shown.thread.contactName != shown_.thread.contactName ||
                             shown.photo.cacheKey() != shown_.photo.cacheKey() ||
                             shown.dark != shown_.dark;
    const bool sizeChanged = shown.textScale != shown_.textScale || shown.selected.has_value() != shown_.selected.has_value();
    shown_ = std::move(shown);
    if (faceChanged) {
        delete avatar_;
        avatar_ = new ConsoleAvatar(theme_, {.name = shown_.thread.contactName, .photo = shown_.photo, .size = avatarSide,
                                              .tint = ConsolePalette {shown_.dark}.secondaryText()},
                                    this);
        avatar_->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A child added to a parent already on screen stays hidden until it is shown.
        avatar_->show();
    }
    placeAvatar();
    setAccessibleName(shown_.contact.name);
    setAccessibleDescription(previewOf(shown_.thread));
    if (sizeChanged)
        updateGeometry();
    update();
}

QSize ConversationRow::sizeHint() const
{
    const int lines = QFontMetrics(nameFont()).height() + 2 + QFontMetrics(smallFont()).height();
    // With text heights of 14 and 12 the lines take 28, the avatar's 30 wins, and the row is 46
    // tall.
    return {200, std::max(avatarSide, lines) + 2 * verticalPadding};
}

void ConversationRow::resizeEvent(QResizeEvent* event)
{
    KitButton::resizeEvent(event);
    placeAvatar();
}

void ConversationRow::focusInEvent(QFocusEvent* event)
{
    KitButton::focusInEvent(event);
    if (focusChanged_)
        focusChanged_(true);
}

void ConversationRow::focusOutEvent(QFocusEvent* event)
{
    KitButton::focusOutEvent(event);
    if (focusChanged_)
        focusChanged_(false);
}

void ConversationRow::placeAvatar()
{
    if (avatar_)
        avatar_->setGeometry(leadingWidth(), (height() - avatarSide) / 2, avatarSide, avatarSide);
}

void ConversationRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto& palette = look().palette;
    const QColor accent = look().accent;
    const QColor primary = palette.dark ? Qt::white : greyOf(0.13);
    const QColor dimmed = palette.dark ? whiteAt(0.6) : blackAt(0.5);
    const QColor faint = palette.dark ? whiteAt(0.38) : blackAt(0.36);
    const qreal middle = height() / 2.0;

    int x = horizontalPadding;
    if (shown_.selected) {
        const bool on = *shown_.selected;
        const QString name = on ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle");
        const int side = checkPoints + 4;
        // The 11-point check sits in the middle of its 15-wide column, hence the 2.
        painter.drawPixmap(QPointF(x + 2, middle - checkPoints / 2.0),
                           symbols::pixmap(name, on ? accent : dimmed, checkPoints, devicePixelRatioF()));
        x += side + gapBetween;
    }
    if (showsUnread()) {
        QPainterPath bar;
        bar.addRoundedRect(QRectF(x, middle - 13.5, barWidth, 27), barWidth / 2.0, barWidth / 2.0);
        painter.fillPath(bar, accent);
    }
    // The bar's width is stepped over whether or not it is drawn, so reading a conversation does
    // not shift its text sideways.
    x += barWidth + gapBetween + avatarSide + gapBetween;

    // The age and the dot on the right, then the text column in what is left.
    const QFont small = smallFont();
    const QFontMetrics smallMetrics(small);
    const QString age = ageText();
    const int ageWidth = smallMetrics.horizontalAdvance(age);
    const int right = width() - horizontalPadding;
    const int dot = showsUnread() ? 7 + 4 : 0;
    // Age and dot are centred as one column: at a text height of 12 it is 23 tall. Without the dot
    // the age is centred alone.
    const int columnHeight = smallMetrics.height() + dot;
    const qreal ageTop = middle - columnHeight / 2.0;
    painter.setFont(small);
    painter.setPen(faint);
    painter.drawText(QRectF(right - ageWidth, ageTop, ageWidth, smallMetrics.height()), Qt::AlignRight | Qt::AlignVCenter, age);
    if (showsUnread()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        painter.drawEllipse(QRectF(right - 7, ageTop + smallMetrics.height() + 4, 7, 7));
    }

    // Out of select mode, a row 200 wide with an age 20 wide leaves 188 - 20 - 6 - 65 = 97. The
    // clamp keeps a very narrow row from giving a negative width.
    const int textWidth = std::max(0, right - ageWidth - 6 - x);
    const QFont nameFace = nameFont();
    const QFontMetrics nameMetrics(nameFace);
    const int block = nameMetrics.height() + 2 + smallMetrics.height();
    const qreal top = middle - block / 2.0;
    painter.setFont(nameFace);
    painter.setPen(primary);
    painter.drawText(QRectF(x, top, textWidth, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     nameMetrics.elidedText(shown_.contact.name, Qt::ElideRight, textWidth));
    painter.setFont(small);
    painter.setPen(showsUnread() ? primary : dimmed);
    QString preview = previewOf(shown_.thread);
    preview.replace(u'\n', u' ');
    painter.drawText(QRectF(x, top + nameMetrics.height() + 2, textWidth, smallMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, smallMetrics.elidedText(preview, Qt::ElideRight, textWidth));
    paintFocusRing(painter, QRectF(rect()).adjusted(2, 2, -2, -2), 6);
}

} // namespace nimbrel
