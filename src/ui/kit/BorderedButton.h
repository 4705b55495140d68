#pragma once

#include "ui/kit/KitButton.h"
#include "ui/kit/KeptAdvance.h"
#include "ui/kit/ShapedLine.h"
#include "ui/kit/TextStyle.h"

namespace nimbrel {

// The compact bordered button of panels and cards ("Exit Demo", a banner's
// action and dismiss buttons): a title, a symbol before it, or a symbol
// alone, on a small raised face of radius 6 with a 1-point edge; washed while
// the pointer is over it, darker while pressed, at half strength when
// disabled. The accessible name is the title unless one is given.
class BorderedButton : public KitButton {
    Q_OBJECT
public:
    struct Face {
        QString title;
        QString symbol;
        TextStyle style = style::caption;
        QString accessibleName; // for a symbol alone; else the title
    };

    BorderedButton(Theme& theme, Face face, QWidget* parent = nullptr);

    const Face& face() const { return face_; }
    static constexpr qreal radius = 6;
    // Room around the face for its shadow.
    static QMargins shadowMargins() { return {1, 1, 1, 2}; }
    QRectF faceRect() const { return QRectF(rect().marginsRemoved(shadowMargins())); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Face face_;
    ShapedLine title_;
    KeptAdvance titleAdvance_;
    // Opacity, pressed, dark, fill and wash.
};

} // namespace nimbrel
