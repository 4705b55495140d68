/*
 * Lays out and paints one message row: attachments first, then the text in a rounded bubble, then
 * a status line. The constructor builds the child widgets, and the binding in followStatus() keeps
 * the status line and the dimming of the text in step with the send state and the theme. Sizes
 * start from columnWidth(), and both heightForWidth() and place() build on them, so the two must
 * stack the same items with the same spacing. The bubble's background is drawn by paintEvent()
 * behind the text widget, at the top that place() last stored.
 */
#include "ui/messages/MessageBubble.h"

#include "base/Clock.h"
#include "base/Observation.h"
#include "model/MessageTextScale.h"
#include "ui/kit/ConsolePalette.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/SelectableText.h"
#include "ui/kit/StatusColors.h"
#include "ui/kit/SymbolView.h"
#include "ui/kit/TextLabel.h"
#include "ui/kit/Theme.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <cmath>

namespace nimbrel {

namespace {
int scaled(double base, double scale)
{
    // Rounds to the nearest whole pixel, halves away from zero: a base of 11 at scale 1.5 is 16.5
    // and gives 17.
    return int(std::lround(base * scale));
}
} // namespace

qreal MessageBubble::maximumWidth(double textScale)
{
    return 480 * messageTextScaleSnapped(textScale);
}

MessageBubble::MessageBubble(Theme& theme, ImageCache& images, const Clock& clock, Message message, double textScale,
                             Wiring wiring, QWidget* parent)
    : ThemedWidget(theme, parent)
    , clock_(clock)
    , message_(std::move(message))
    , scale_(messageTextScaleSnapped(textScale))
    , wiring_(std::move(wiring))
{
    // The row's height depends on its width because the text wraps, so the policy has layouts ask
    // heightForWidth().
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    const bool pending = transcript::isPendingMedia(message_.id);
    // From here on the members are read, since message and wiring were moved from in the
    // initialiser list. Each part gets its own copy of the shared wiring.
    for (const MessageAttachment& part : message_.attachments) {
        AttachmentBubble::Wiring partWiring = wiring_.parts;
        // The part is captured by value, as the loop's reference would not last. That copy is the
        // fallback when no lookup is wired; otherwise each call asks for the part as it is held
        // now.
        partWiring.current = [this, id = part.id, part] {
            return wiring_.attachment ? wiring_.attachment(id) : part;
        };
        partWiring.fetchState = [this, id = part.id] {
            return wiring_.fetchState && wiring_.attachment ? wiring_.fetchState(wiring_.attachment(id))
                                                           : AttachmentBubble::FetchState::none;
        };
        partWiring.focused = wiring_.attachmentFocused;
        auto* bubble = new AttachmentBubble(theme, images, part, message_.isFromMe, textScale, pending,
                                            std::move(partWiring), this);
        parts_.push_back(bubble);
    }
    if (!message_.text.isEmpty()) {
        const bool own = message_.isFromMe;
        text_ = new SelectableText(theme, message_.text, TextStyle {12 * scale_, QFont::Normal},
                                   own ? ColourRole::onAccent : ColourRole::primary, true, this);
        text_->setAccessibleName(message_.text);
        // Only the contact's text follows the theme here, white on dark and dark grey on light.
        // The user's own text keeps the colour role given above.
        if (!own)
            bind(text_, [this] { text_->setColour(this->theme().isDark() ? QColor(Qt::white) : greyOf(0.13)); });
    }
    status_ = new QWidget(this);
    auto* line = new QHBoxLayout(status_);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    warning_ = new SymbolView(theme, QStringLiteral("exclamationmark.triangle.fill"), scaled(9, scale_), ColourRole::secondary);
    statusLabel_ = new TextLabel(theme, QString(), TextStyle {9 * scale_, QFont::Normal}, ColourRole::secondary);
    resend_ = new TextButton(theme, tr("Resend"), ColourRole::accent);
    resend_->setFont(TextStyle {9 * scale_, QFont::DemiBold}.font());
    resend_->setAccessibleName(tr("Resend message"));
    resend_->onClick([this] {
        if (wiring_.resend)
            wiring_.resend();
    });
    line->addWidget(warning_);
    line->addWidget(statusLabel_);
    line->addWidget(resend_);
    // Comes last because the binding touches the text, the parts and all the status widgets.
    followStatus();
}

void MessageBubble::followStatus()
{
    bind(status_, [this] {
        // The send state and the theme are read before Untracked, so they are what reruns this
        // binding. What is read further down, such as the clock, does not.
        const transcript::RowSend send = wiring_.send ? wiring_.send() : transcript::RowSend {};
        const bool dark = theme().isDark();
        Untracked untracked;
        const bool failed = send.status == TextSendStatus::failed;
        statusLabel_->setText(transcript::statusText(message_, send, clock_.now()));
        const QColor orange = status_colors::orange(dark);
        warning_->setColour(orange);
        statusLabel_->setColour(failed ? orange : dark ? whiteAt(0.38) : blackAt(0.36));
        warning_->setVisible(failed);
        resend_->setVisible(failed && bool(wiring_.resend));
        textOpacitySending_ = send.status == TextSendStatus::sending;
        if (text_) {
            // Clearing the effect also deletes it, as the widget owns it. While sending, an effect
            // already in place is kept, so repeated runs don't stack up new ones.
            if (!textOpacitySending_) {
                text_->setGraphicsEffect(nullptr);
            } else if (!text_->graphicsEffect()) {
                auto* dimmed = new QGraphicsOpacityEffect(text_);
                dimmed->setOpacity(0.6);
                text_->setGraphicsEffect(dimmed);
            }
        }
        // A new status text can change the line's width and height. place() is called directly
        // because updateGeometry() only notifies the parent's layout, and no resize event follows
        // if the row keeps its size.
        status_->adjustSize();
        updateGeometry();
        place();
        update();
    });
}

QString MessageBubble::statusText() const
{
    return statusLabel_->text();
}

bool MessageBubble::showsResend() const
{
    // Asks relative to this row, so the answer holds even while the row itself is not on screen.
    return resend_->isVisibleTo(this);
}

int MessageBubble::textNaturalWidth() const
{
    if (!text_)
        return 0;
    const QFontMetrics metrics(text_->font());
    int widest = 0;
    // Measures each paragraph unwrapped and takes the widest, so line breaks in the message don't
    // add up to one long line.
    for (const QString& paragraph : message_.text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(paragraph));
    // Adds the padding of both sides and 2 spare pixels: text 100 wide at scale 1 gives 100 + 22 +
    // 2 = 124.
    return widest + 2 * scaled(11, scale_) + 2;
}

int MessageBubble::statusWidth() const
{
    return status_->sizeHint().width();
}

int MessageBubble::columnWidth(int rowWidth) const
{
    int natural = std::max(textNaturalWidth(), statusWidth());
    for (const AttachmentBubble* part : parts_)
        natural = std::max(natural, part->sizeHint().width());
    const int room = std::max(0, rowWidth - sideMargin);
    // At scale 1 a row 400 wide leaves 356, so content 600 wide gets 356; in a row 800 wide the
    // limit is 480. A row narrower than the margin gives 0, not a negative width.
    return std::min({natural, int(maximumWidth(scale_)), room});
}

QRect MessageBubble::textBubbleRect(int rowWidth, int top) const
{
    // Needs text_ to be set, which callers check first. The bubble may be narrower than the column
    // when an attachment or the status line is wider than the text.
    const int column = columnWidth(rowWidth);
    const int width = std::min(column, textNaturalWidth());
    // At least 1, so a very narrow row never asks the text for its height at a zero or negative
    // width.
    const int textWidth = std::max(1, width - 2 * scaled(11, scale_));
    const int height = text_->heightForWidth(textWidth) + 2 * scaled(7, scale_);
    const int x = message_.isFromMe ? rowWidth - width : 0;
    return {x, top, width, height};
}

int MessageBubble::heightForWidth(int width) const
{
    int height = 0;
    int items = 0;
    for (const AttachmentBubble* part : parts_) {
        height += part->sizeHint().height();
        ++items;
    }
    if (text_) {
        height += textBubbleRect(width, 0).height();
        ++items;
    }
    height += status_->sizeHint().height();
    ++items;
    // Gaps lie only between items: one attachment, the text and the status line make three items
    // and two gaps, 8 pixels. The status line always counts, so there is at least one item.
    return height + spacing * (items - 1);
}

QSize MessageBubble::sizeHint() const
{
    const int width = 400;
    return {width, heightForWidth(width)};
}

void MessageBubble::resizeEvent(QResizeEvent* event)
{
    ThemedWidget::resizeEvent(event);
    place();
}

void MessageBubble::place()
{
    const int rowWidth = width();
    const bool own = message_.isFromMe;
    const int column = columnWidth(rowWidth);
    int y = 0;
    const auto side = [&](int itemWidth) { return own ? rowWidth - itemWidth : 0; };
    for (AttachmentBubble* part : parts_) {
        const QSize size = part->sizeHint();
        // A part wider than the column is narrowed but keeps its hinted height, which is also the
        // height heightForWidth() counts.
        const int w = std::min(size.width(), column);
        part->setGeometry(side(w), y, w, size.height());
        y += size.height() + spacing;
    }
    if (text_) {
        const QRect bubble = textBubbleRect(rowWidth, y);
        textTop_ = y;
        // The text sits inside the bubble by the same padding textBubbleRect() added, which leaves
        // the painted background showing around it.
        text_->setGeometry(bubble.adjusted(scaled(11, scale_), scaled(7, scale_), -scaled(11, scale_), -scaled(7, scale_)));
        y += bubble.height() + spacing;
    }
    const QSize status = status_->sizeHint();
    const int w = std::min(status.width(), std::max(column, status.width()));
    status_->setGeometry(side(w), y, w, status.height());
}

void MessageBubble::paintEvent(QPaintEvent*)
{
    if (!text_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = look().palette.dark;
    const QColor fill = message_.isFromMe ? look().accent : dark ? greyOf(0.26) : greyOf(0.9);
    const qreal radius = 14 * scale_;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(textBubbleRect(width(), textTop_)), radius, radius);
    // The opacity effect on text_ covers only that child. The background is painted by this
    // widget, so it is dimmed here by the same 0.6.
    if (textOpacitySending_)
        painter.setOpacity(0.6);
    painter.fillPath(shape, fill);
}

} // namespace nimbrel
