#pragma once

#include "ui/kit/AppColor.h"
#include "ui/kit/BeakShape.h"
#include "ui/kit/ThemedWidget.h"

#include <QPixmap>

#include <vector>

class QPainter;

namespace nimbrel {

// The tray panel's surface around its content: the beaked outline pointing at
// the tray icon on whichever edge it sits, the accent gradient under a frosted
// layer when the gradient is on, else the text background at 85 %, and a drop
// shadow. Where a compositor gives an alpha visual the window is translucent;
// where none does it is shaped to the outline and opaque.
class PanelSurface : public ThemedWidget {
    Q_OBJECT
public:
    PanelSurface(Theme& theme, QWidget* content, bool translucent, QWidget* parent = nullptr);

    void setBeak(BeakShape::Edge edge, qreal offset);
    // Takes `size` with its outline and mask at once, where a hidden widget
    // would hear of a resize only as it shows.
    void fitTo(const QSize& size);
    BeakShape shape() const { return shape_; }
    bool translucent() const { return translucent_; }
    // The outline's rectangle: inside 2 points at the beak's edge and 18 elsewhere, for the shadow.
    QRectF shapeRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Piece {
        QRect area;
        QPixmap picture;
    };
    void relayout();
    void paintSurface(QPainter& painter, bool dark) const;
    void drawPieces(bool dark);
    QPixmap pictureOf(const QRect& area, bool dark) const;

    QWidget* content_;
    bool translucent_;
    BeakShape shape_;
    QSize laidOut_; // the size content and mask were laid out for
    // The picture, drawn once per size, beak and look: where the inside is one
    // colour, only the frame around it is kept and the rest filled.
    std::vector<Piece> pieces_;
    QRect flat_;
    QColor flatColour_;
    bool piecesDark_ = false;
    bool gradient_ = false;
    AppColor accent_;
    double intensity_ = 0;
};

// A group of controls on a frosted card with a thin accent border (the tint
// when given) and a soft shadow.
class GlassCard : public ThemedWidget {
    Q_OBJECT
public:
    GlassCard(Theme& theme, QWidget* content, qreal cornerRadius, std::optional<QColor> tint = std::nullopt,
              QWidget* parent = nullptr);
    static QMargins shadowMargins() { return {8, 5, 8, 11}; }
    QRectF cardRect() const { return QRectF(rect().marginsRemoved(shadowMargins())); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal radius_;
    std::optional<QColor> tint_;
};

// A faint accent band 150 points high along the panel's top, only while the
// gradient is on with an intensity above 0. Takes no clicks.
class PanelWash : public ThemedWidget {
    Q_OBJECT
public:
    explicit PanelWash(Theme& theme, QWidget* parent = nullptr);
    bool draws() const { return draws_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool draws_ = false;
};

// The desktop's text background, as the panel lays it under its content.
QColor textBackground(bool dark);

} // namespace nimbrel
