/*
 * Shows a preview already read from disk by switching between stacked pages: blank while loading,
 * picture, lines of text, player, and a plain card with name and size. show fills the page that
 * suits the content's kind and then brings it to the front, while showLoading first silences the
 * player and drops the picture. The file last given to show is kept, and the card's button opens
 * that one.
 */
#include "ui/common/PreviewBodies.h"

#include "model/FileTransfer.h"
#include "ui/common/PreviewMedia.h"
#include "ui/kit/KeyedList.h"
#include "ui/kit/Layout.h"
#include "ui/kit/Theme.h"

#include <QCoreApplication>
#include <QPainter>
#include <QFontDatabase>

namespace nimbrel {

namespace {
QString sizeText(qint64 bytes)
{
    // A throwaway transfer carries the byte count, so sizes here read as they do for transfers.
    FileTransfer transfer;
    transfer.byteSize = bytes;
    return transfer.sizeText();
}
} // namespace

FittedPicture::FittedPicture(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void FittedPicture::setPicture(QImage picture)
{
    picture_ = std::move(picture);
    update();
}

void FittedPicture::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal ratio = devicePixelRatioF();
    // Image pixels are divided by the display's ratio to get widget units. At ratio 2 an image of
    // 2000 by 1000 is naturally 1000 by 500; in a widget of 500 by 400 it shrinks to 500 by 250
    // and is drawn at (0, 75).
    const QSizeF natural = QSizeF(picture_.size()) / ratio;
    const QSizeF shown = natural.width() > width() || natural.height() > height()
        ? natural.scaled(size(), Qt::KeepAspectRatio)
        : natural;
    const QRectF target(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
    painter.drawImage(target, picture_);
}

PreviewBodies::PreviewBodies(Theme& theme, std::function<void(const QUrl&)> open, QWidget* parent)
    : QStackedWidget(parent)
    , openFile_(std::move(open))
    , loading_(new QWidget)
    , picture_(new FittedPicture)
    , media_(new PreviewMedia(theme))
{
    // One row per line, of which only those in sight are made: half a megabyte of text costs no more than a page.
    text_ = new KeyedList({.make = [this, &theme](const QString& key) -> QWidget* {
        // The key is the line's index in lines_; one past the end gives an empty row, not a read
        // out of range.
        const qsizetype at = key.toLongLong();
        QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        mono.setPointSize(10);
        auto* line = new TextLabel(theme, at < lines_.size() ? lines_[at] : QString(), {10, QFont::Normal},
                                   ColourRole::primary);
        line->setFont(mono);
        line->setMaximumLines(1000);
        return line;
    }});
    text_->setPadding({14, 12, 14, 12});
    text_->setEstimatedRowHeight(16);
    text_->setFocusPolicy(Qt::NoFocus); // Space closes the window, as everywhere in it
    // The first page added becomes the current one, so the stack starts blank.
    addWidget(loading_);
    addWidget(picture_);
    addWidget(text_);
    addWidget(media_);
    addWidget(makeOther(theme));
}

QWidget* PreviewBodies::makeOther(Theme& theme)
{
    using namespace layout;
    // The button reads file_ when pressed, so the page is built once and serves whichever file
    // came last.
    other_ = buildWidget(theme, column({.spacing = 8, .padding = 24, .align = Qt::AlignCenter},
        spacer(),
        symbol(QStringLiteral("doc"), 48, ColourRole::secondary).into(otherSymbol_).align(Qt::AlignHCenter),
        text(QString(), {13, QFont::DemiBold}).into(otherName_).align(Qt::AlignHCenter),
        text(QString(), {11, QFont::Normal}, ColourRole::secondary).into(otherSize_).align(Qt::AlignHCenter),
        gap(6),
        actionButton(tr("Open"), true, [this] { openFile_(file_); }).into(open_).align(Qt::AlignHCenter),
        spacer()));
    open_->setToolTip(tr("Open with the default application"));
    return other_;
}

void PreviewBodies::show(const PreviewContent& content, const QUrl& file)
{
    file_ = file;
    using Kind = PreviewContent::Kind;
    switch (content.kind) {
    case Kind::image:
        picture_->setPicture(content.picture);
        setCurrentWidget(picture_);
        return;
    case Kind::text: {
        // The lines are replaced before the keys, since a row is made by looking its key up in
        // lines_. An empty text still gives one empty line.
        lines_ = content.text.split(u'\n');
        if (content.textCut)
            lines_.append(QStringLiteral("…"));
        QList<QString> keys;
        keys.reserve(lines_.size());
        for (qsizetype at = 0; at < lines_.size(); ++at)
            keys.append(QString::number(at));
        // Keys are only indexes: two texts of three lines both give 0, 1 and 2. Emptying the list
        // first keeps rows of the old text from being taken for those of the new.
        text_->setKeys({});
        text_->setKeys(keys);
        setCurrentWidget(text_);
        return;
    }
    case Kind::video:
    case Kind::audio:
        media_->load(file, content.picture, content.kind == Kind::video);
        setCurrentWidget(media_);
        return;
    case Kind::other:
        break;
    }
    otherName_->setText(content.fileName);
    otherSize_->setText(sizeText(content.byteSize));
    setCurrentWidget(other_);
}

void PreviewBodies::showLoading()
{
    media_->stop();
    picture_->setPicture({});
    setCurrentWidget(loading_);
}

void PreviewBodies::stop()
{
    media_->stop();
}

} // namespace nimbrel
