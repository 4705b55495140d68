#include "ui/messages/AttachmentBubble.h"

#include "base/Observation.h"
#include "model/MessageTextScale.h"
#include "protocol/IncomingFileShare.h"
#include "ui/kit/ConsolePalette.h"
#include "ui/kit/ImageCache.h"
#include "ui/kit/KitSpinner.h"
#include "ui/kit/PlainText.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/TextStyle.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace nimbrel {

namespace {
constexpr int thumbnailSide = 160;
constexpr qreal radius = 14;
} // namespace

AttachmentBubble::AttachmentBubble(Theme& theme, ImageCache& images, MessageAttachment attachment, bool isFromMe,
                                   double textScale, bool isPending, Wiring wiring, QWidget* parent)
    : KitButton(theme, QString(), parent)
    , images_(images)
    , attachment_(std::move(attachment))
    , isFromMe_(isFromMe)
    , scale_(messageTextScaleSnapped(textScale))
    , isPending_(isPending)
    , wiring_(std::move(wiring))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus); // a chip until a preview decodes
    setAccessibleName(kindLabel());
    // Made first: a picture already in the cache arrives inside the request.
    spinner_ = new KitSpinner(theme, tr("Loading"), 16, 2, this);
    spinner_->setColour(QColor(Qt::white));
    spinner_->hide();
    if (attachment_.thumbnail && !attachment_.thumbnail->isEmpty()) {
        const qreal ratio = devicePixelRatioF();
        const int pixels = int(std::ceil(thumbnailSide * std::max<qreal>(ratio, 1.0)));
        images_.requestFitted(*attachment_.thumbnail, QSize(pixels, pixels), this, [this, ratio](QImage decoded) {
            if (decoded.isNull()) {
                decodeFailed_ = true;
                return;
            }
            decoded.setDevicePixelRatio(std::max<qreal>(ratio, 1.0));
            picture_ = std::move(decoded);
            setFocusPolicy(Qt::StrongFocus);
            setToolTip(plainToolTip(helpText()));
            spinner_->setVisible(fetchState_ == FetchState::downloading);
            updateGeometry();
            update();
        });
    }
    onClick([this] { open(); });
    if (wiring_.current) {
        auto first = std::make_shared<bool>(true);
        bind(this, [this, first] {
            MessageAttachment now = wiring_.current();
            const FetchState state = wiring_.fetchState ? wiring_.fetchState() : FetchState::none;
            Untracked untracked;
            fetchState_ = state;
            spinner_->setVisible(state == FetchState::downloading && showsThumbnail());
            if (!std::exchange(*first, false))
                follow(now);
            else
                attachment_ = std::move(now);
            update();
        });
    }
}

QString AttachmentBubble::kindSymbol(const QString& kindLabel)
{
    if (kindLabel == MessageAttachment::kindLabel(QStringLiteral("image/")))
        return QStringLiteral("photo");
    if (kindLabel == MessageAttachment::kindLabel(QStringLiteral("video/")))
        return QStringLiteral("video.fill");
    if (kindLabel == MessageAttachment::kindLabel(QStringLiteral("audio/")))
        return QStringLiteral("waveform");
    if (kindLabel == MessageAttachment::kindLabel(QStringLiteral("text/vcard")))
        return QStringLiteral("person.crop.square");
    return QStringLiteral("paperclip");
}

QString AttachmentBubble::suggestedName(const QString& kindLabel, const QUrl& file)
{
    const QString extension = QFileInfo(file.toLocalFile()).suffix();
    // A file without an extension is offered under the kind alone, not "Photo.".
    return IncomingFileShare::safeFileName(extension.isEmpty() ? kindLabel : kindLabel + u'.' + extension);
}

QString AttachmentBubble::kindLabel() const
{
    return MessageAttachment::kindLabel(attachment_.mime);
}

bool AttachmentBubble::canFetch() const
{
    return attachment_.partId.has_value() && attachment_.uniqueIdentifier.has_value();
}

bool AttachmentBubble::canSave() const
{
    return attachment_.localURL.has_value() || canFetch();
}

QString AttachmentBubble::helpText() const
{
    if (attachment_.localURL)
        return kindLabel() + tr(" - click to open");
    if (canFetch())
        return kindLabel() + tr(" - click to load full resolution");
    return kindLabel();
}

void AttachmentBubble::follow(const MessageAttachment& now)
{
    const std::optional<QUrl> before = attachment_.localURL;
    attachment_ = now;
    if (showsThumbnail())
        setToolTip(plainToolTip(helpText()));
    if (now.localURL && now.localURL != before)
        partArrived(*now.localURL);
}

void AttachmentBubble::open()
{
    if (!showsThumbnail())
        return;
    if (attachment_.localURL) {
        if (wiring_.preview)
            wiring_.preview(*attachment_.localURL, this);
        return;
    }
    if (!canFetch())
        return;
    didRequestFetch_ = true;
    request();
}

void AttachmentBubble::save()
{
    if (!showsThumbnail() || !canSave())
        return;
    if (attachment_.localURL) {
        if (wiring_.save)
            wiring_.save(*attachment_.localURL, suggestedName(kindLabel(), *attachment_.localURL), this);
        return;
    }
    didRequestSave_ = true;
    request();
}

void AttachmentBubble::request()
{
    if (canFetch() && wiring_.fetch)
        wiring_.fetch(attachment_);
}

// The preview opens first, then the save, when one fetch served both.
void AttachmentBubble::partArrived(const QUrl& file)
{
    if (std::exchange(didRequestFetch_, false) && wiring_.preview)
        wiring_.preview(file, this);
    if (std::exchange(didRequestSave_, false) && wiring_.save)
        wiring_.save(file, suggestedName(kindLabel(), file), this);
}

QSize AttachmentBubble::thumbnailSize() const
{
    const QSize shown = picture_.deviceIndependentSize().toSize();
    return shown.scaled(QSize(thumbnailSide, thumbnailSide), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QFont AttachmentBubble::chipFont() const
{
    return TextStyle {10 * scale_, QFont::Normal}.font();
}

QSize AttachmentBubble::sizeHint() const
{
    if (showsThumbnail()) {
        const QSize shown = picture_.deviceIndependentSize().toSize();
        return shown.width() > thumbnailSide || shown.height() > thumbnailSide ? thumbnailSize() : shown;
    }
    const QFontMetrics metrics(chipFont());
    const int icon = metrics.height();
    return {11 + icon + 4 + metrics.horizontalAdvance(kindLabel()) + 11, 9 + metrics.height() + 9};
}

void AttachmentBubble::keyPressEvent(QKeyEvent* event)
{
    if (showsThumbnail() && event->key() == Qt::Key_S && event->modifiers() == Qt::ControlModifier) {
        if (canSave()) {
            save();
            event->accept();
            return;
        }
        event->ignore();
        return;
    }
    KitButton::keyPressEvent(event);
}

void AttachmentBubble::focusInEvent(QFocusEvent* event)
{
    KitButton::focusInEvent(event);
    if (wiring_.focused)
        wiring_.focused();
}

void AttachmentBubble::resizeEvent(QResizeEvent* event)
{
    KitButton::resizeEvent(event);
    const QSize spinner = spinner_->sizeHint();
    spinner_->setGeometry(QRect(QPoint((width() - spinner.width()) / 2, (height() - spinner.height()) / 2), spinner));
}

void AttachmentBubble::contextMenuEvent(QContextMenuEvent* event)
{
    if (!showsThumbnail() || !canSave())
        return;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(withLiteralAmpersands(tr("Save a Copy\u2026")));
    connect(copy, &QAction::triggered, this, [this] { save(); });
    menu->popup(event->globalPos());
}

void AttachmentBubble::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = look().palette.dark;
    if (isPending_)
        painter.setOpacity(0.6);
    const QRectF box(rect());
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    if (!showsThumbnail()) {
        const QColor fill = isFromMe_ ? look().accent : dark ? greyOf(0.26) : greyOf(0.9);
        const QColor ink = isFromMe_ ? look().onAccent : dark ? QColor(Qt::white) : greyOf(0.13);
        painter.fillPath(shape, fill);
        const QFont font = chipFont();
        const QFontMetrics metrics(font);
        const int icon = metrics.height();
        painter.drawPixmap(QPointF(11, (height() - icon) / 2.0),
                           symbols::pixmap(kindSymbol(kindLabel()), ink, icon, devicePixelRatioF()));
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(QRectF(11 + icon + 4, 0, width() - icon - 26, height()), Qt::AlignVCenter | Qt::AlignLeft,
                         kindLabel());
        return;
    }
    painter.setClipPath(shape);
    painter.drawImage(box, picture_);
    // The kind's badge at the bottom-leading corner.
    const QFont badgeFont = TextStyle {9, QFont::Normal}.font();
    const QFontMetrics badgeMetrics(badgeFont);
    const QString label = kindLabel();
    const int icon = badgeMetrics.height() - 2;
    const QSizeF badgeSize(6 + icon + 3 + badgeMetrics.horizontalAdvance(label) + 6, 3 + badgeMetrics.height() + 3);
    const QRectF badge(QPointF(6, height() - 6 - badgeSize.height()), badgeSize);
    QPainterPath capsule;
    capsule.addRoundedRect(badge, badge.height() / 2, badge.height() / 2);
    painter.fillPath(capsule, dark ? blackAt(0.45) : whiteAt(0.7));
    const QColor badgeInk = dark ? QColor(Qt::white) : greyOf(0.13);
    painter.drawPixmap(QPointF(badge.left() + 6, badge.center().y() - icon / 2.0),
                       symbols::pixmap(kindSymbol(label), badgeInk, icon, devicePixelRatioF()));
    painter.setFont(badgeFont);
    painter.setPen(badgeInk);
    painter.drawText(badge.adjusted(6 + icon + 3, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft, label);
    if (fetchState_ != FetchState::none) {
        painter.fillRect(box, blackAt(0.35));
        painter.setPen(Qt::white);
        if (fetchState_ == FetchState::failed) {
            painter.drawPixmap(QPointF(box.center().x() - 6, box.center().y() - 14),
                               symbols::pixmap(QStringLiteral("arrow.clockwise"), Qt::white, 12, devicePixelRatioF()));
            painter.setFont(badgeFont);
            painter.drawText(QRectF(0, box.center().y(), width(), badgeMetrics.height()), Qt::AlignCenter, tr("Retry"));
        }
    }
    painter.setClipping(false);
    paintFocusRing(painter, box.adjusted(1, 1, -1, -1), radius);
}

} // namespace nimbrel
