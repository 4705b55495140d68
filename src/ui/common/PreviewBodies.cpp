#include "ui/common/PreviewBodies.h"

#include "model/FileTransfer.h"
#include "ui/common/PreviewMedia.h"
#include "ui/kit/Layout.h"
#include "ui/kit/Theme.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPlainTextEdit>

namespace nimbrel {

namespace {
QString sizeText(qint64 bytes)
{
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
    , text_(new QPlainTextEdit)
    , media_(new PreviewMedia(theme))
{
    text_->setReadOnly(true);
    text_->setFrameShape(QFrame::NoFrame);
    text_->setFocusPolicy(Qt::NoFocus); // Space closes the window, as everywhere in it
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text_->document()->setDocumentMargin(14);
    bind(text_, [this, &theme] {
        QPalette palette = text_->palette();
        const ConsolePalette colours = theme.palette();
        palette.setColor(QPalette::Base, colours.panelSurface());
        palette.setColor(QPalette::Text, colours.primaryText());
        palette.setColor(QPalette::Highlight, theme.accent());
        text_->setPalette(palette);
    });
    addWidget(loading_);
    addWidget(picture_);
    addWidget(text_);
    addWidget(media_);
    addWidget(makeOther(theme));
}

QWidget* PreviewBodies::makeOther(Theme& theme)
{
    using namespace layout;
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
    case Kind::text:
        text_->setPlainText(content.textCut ? content.text + QStringLiteral("\n…") : content.text);
        setCurrentWidget(text_);
        return;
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
