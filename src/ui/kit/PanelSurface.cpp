#include "ui/kit/PanelSurface.h"

#include "base/Observation.h"
#include "ui/kit/AppearanceModel.h"
#include "ui/kit/ConsolePanel.h"
#include "ui/kit/GradientBackdrop.h"
#include "ui/kit/Shadow.h"
#include "ui/kit/Theme.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QtMath>
#include <QVBoxLayout>

namespace nimbrel {

QColor textBackground(bool dark)
{
    return dark ? QColor(30, 30, 30) : QColor(Qt::white);
}

PanelSurface::PanelSurface(Theme& theme, QWidget* content, bool translucent, QWidget* parent)
    : ThemedWidget(theme, parent)
    , content_(content)
    , translucent_(translucent)
{
    content_->setParent(this);
    if (translucent_) {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_NoSystemBackground);
    } else {
        // Its picture covers the window, the corners in the window's own colour:
        // the window's background is not filled under it first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    bind(this, [this] {
        const AppearanceModel& appearance = this->theme().appearance();
        gradient_ = appearance.gradientEnabled();
        accent_ = appearance.state(this->theme().isDark()).backdropAccent();
        intensity_ = appearance.gradientIntensity();
        pieces_.clear();
        update();
    });
}

void PanelSurface::setBeak(BeakShape::Edge edge, qreal offset)
{
    // The same beak again (the panel reopened where it was) keeps the shape
    // and its mask; a new size comes through resizeEvent.
    if (shape_.edge == edge && shape_.tipOffset == offset)
        return;
    pieces_.clear();
    shape_.edge = edge;
    shape_.tipOffset = offset;
    laidOut_ = QSize();
    relayout();
    update();
}

void PanelSurface::fitTo(const QSize& size)
{
    resize(size);
    relayout();
}

QRectF PanelSurface::shapeRect() const
{
    const QRectF all(rect());
    const qreal near = 2, far = 18;
    switch (shape_.edge) {
    case BeakShape::Edge::top: return all.adjusted(far, near, -far, -far);
    case BeakShape::Edge::bottom: return all.adjusted(far, far, -far, -near);
    case BeakShape::Edge::left: return all.adjusted(near, far, -far, -far);
    case BeakShape::Edge::right: return all.adjusted(far, far, -near, -far);
    }
    return all;
}

void PanelSurface::resizeEvent(QResizeEvent*)
{
    relayout();
}

void PanelSurface::relayout()
{
    if (laidOut_ == size())
        return;
    laidOut_ = size();
    pieces_.clear();
    const QRect body = shape_.body(shapeRect()).toRect();
    content_->setGeometry(body);
    if (translucent_) {
        // The content is cut at the rounded corners like its background.
        QPainterPath corners;
        corners.addRoundedRect(QRectF(QPointF(0, 0), body.size()), shape_.cornerRadius, shape_.cornerRadius);
        content_->setMask(QRegion(corners.toFillPolygon().toPolygon()));
    } else {
        // No alpha visual: the window itself takes the outline's shape.
        setMask(QRegion(shape_.path(shapeRect()).toFillPolygon().toPolygon(), Qt::WindingFill));
    }
}

void PanelSurface::paintEvent(QPaintEvent* event)
{
    const bool dark = look().palette.dark;
    const qreal ratio = devicePixelRatioF();
    if (pieces_.empty() || piecesDark_ != dark || pieces_.front().picture.devicePixelRatio() != ratio)
        drawPieces(dark);
    QPainter painter(this);
    // A window cut to its outline paints its outline's many bands: each is
    // filled and copied on its own, as Qt blends a picture through such a
    // clip a line at a time on worker threads it waits for.
    for (const QRect& band : event->region()) {
        const QRect filled = band & flat_;
        if (!filled.isEmpty())
            painter.fillRect(filled, flatColour_);
        for (const Piece& piece : pieces_) {
            const QRect copied = band & piece.area;
            if (!copied.isEmpty()) {
                painter.drawPixmap(QRectF(copied), piece.picture,
                                   QRectF(QPointF(copied.topLeft() - piece.area.topLeft()) * ratio,
                                          QSizeF(copied.size()) * ratio));
            }
        }
    }
}

void PanelSurface::drawPieces(bool dark)
{
    piecesDark_ = dark;
    pieces_.clear();
    flat_ = QRect();
    const QRect all = rect();
    if (translucent_ || gradient_) {
        // A shadow under a translucent material, or a gradient: nothing is one colour.
        pieces_.push_back({all, pictureOf(all, dark)});
        return;
    }
    // Between the rounded corners the body's straight sides run on whole
    // pixels: that inside is one colour, and the frame around it is drawn.
    const QRectF body = shape_.body(shapeRect());
    const qreal radius = shape_.cornerRadius;
    flat_ = QRect(QPoint(qCeil(body.left()), qCeil(body.top() + radius)),
                  QPoint(qFloor(body.right()) - 1, qFloor(body.bottom() - radius) - 1));
    const QRect frame[] = {
        QRect(all.left(), all.top(), all.width(), flat_.top() - all.top()),
        QRect(all.left(), flat_.bottom() + 1, all.width(), all.bottom() - flat_.bottom()),
        QRect(all.left(), flat_.top(), flat_.left() - all.left(), flat_.height()),
        QRect(flat_.right() + 1, flat_.top(), all.right() - flat_.right(), flat_.height()),
    };
    // What the window's cut leaves out is never shown.
    const QRegion shown = mask().isEmpty() ? QRegion(all) : mask();
    for (const QRect& area : frame) {
        if (shown.intersects(area))
            pieces_.push_back({area, pictureOf(area, dark)});
    }
    // The strip above the inside ends on a row of it, whole inside the body.
    const Piece& top = pieces_.front();
    const qreal ratio = devicePixelRatioF();
    flatColour_ = top.picture.toImage().pixelColor(
        QPointF(QPointF(flat_.center().x(), flat_.top() - 1) - top.area.topLeft()).toPoint() * ratio);
}

QPixmap PanelSurface::pictureOf(const QRect& area, bool dark) const
{
    const qreal ratio = devicePixelRatioF();
    QPixmap picture(area.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    // Outside the outline: clear where the desktop shows through, else
    // what the window would have filled (its mask cuts it away on screen).
    picture.fill(translucent_ ? QColor(Qt::transparent) : palette().color(backgroundRole()));
    QPainter painter(&picture);
    painter.translate(-area.topLeft());
    paintSurface(painter, dark);
    return picture;
}

void PanelSurface::paintSurface(QPainter& painter, bool dark) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outline = shapeRect();
    const QPainterPath path = shape_.path(outline);
    // A translucent window starts each paint clear; the shadow falls on the desktop.
    if (translucent_)
        paintShadow(painter, shape_.body(outline), shape_.cornerRadius, 16, QPointF(0, 5), blackAt(0.22));
    painter.save();
    painter.setClipPath(path);
    if (gradient_)
        paintGradientBackdrop(painter, outline, accent_, dark, intensity_);
    else if (!translucent_)
        painter.fillRect(outline, textBackground(dark)); // nothing shows through an opaque window
    painter.fillPath(path, materialColour(dark));
    if (!gradient_) {
        QColor layer = textBackground(dark);
        layer.setAlphaF(0.85f);
        painter.fillPath(path, layer);
    }
    painter.restore();
}

GlassCard::GlassCard(Theme& theme, QWidget* content, qreal cornerRadius, std::optional<QColor> tint, QWidget* parent)
    : ThemedWidget(theme, parent)
    , radius_(cornerRadius)
    , tint_(tint)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(shadowMargins());
    layout->addWidget(content);
}

void GlassCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardRect();
    paintShadow(painter, card, radius_, 8, QPointF(0, 3), blackAt(0.14));
    QPainterPath path;
    path.addRoundedRect(card, radius_, radius_);
    painter.fillPath(path, materialColour(look().palette.dark));
    QColor border = tint_.value_or(look().accent);
    border.setAlphaF(border.alphaF() * 0.35f);
    painter.setPen(QPen(border, 1));
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), radius_ - 0.5, radius_ - 0.5);
}

PanelWash::PanelWash(Theme& theme, QWidget* parent)
    : ThemedWidget(theme, parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedHeight(150);
    bind(this, [this] {
        const AppearanceModel& appearance = this->theme().appearance();
        draws_ = appearance.gradientEnabled() && appearance.gradientIntensity() > 0;
        update();
    });
}

void PanelWash::paintEvent(QPaintEvent*)
{
    if (!draws_)
        return;
    QPainter painter(this);
    QColor top = look().accent;
    top.setAlphaF(top.alphaF() * 0.12f);
    QColor clear = top;
    clear.setAlphaF(0);
    QLinearGradient band(0, 0, 0, height());
    band.setColorAt(0, top);
    band.setColorAt(1, clear);
    painter.fillRect(rect(), band);
}

} // namespace nimbrel
