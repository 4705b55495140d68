#pragma once

#include "ui/kit/KitButton.h"
#include "ui/kit/KeptAdvance.h"
#include "ui/kit/ShapedLine.h"

namespace nimbrel {

// The kit's push button: prominent (accent-filled) or plain (panel surface),
// radius 8, a sheen over its top half, a 1-pt edge and a shadow that tightens
// while pressed, when it also shrinks to 97 % over 0.12 s. A destructive
// one draws in the kit's red: its title on the plain surface, its fill when
// prominent.
class ActionButton : public KitButton {
    Q_OBJECT
public:
    ActionButton(Theme& theme, const QString& title, bool prominent, QWidget* parent = nullptr);

    bool prominent() const { return prominent_; }
    // Another title in place; the accessible name stays the caller's.
    void setTitle(const QString& title);
    const QString& title() const { return title_; }
    void setDestructive(bool destructive);
    bool destructive() const { return destructive_; }
    // Room around the shape for its shadow.
    static QMargins shadowMargins() { return {5, 3, 5, 7}; }
    QRectF shapeRect() const;
    qreal pressScale() const { return 1.0 - 0.03 * press_.currentValue().toReal(); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    ShapedLine shapedTitle_;
    KeptAdvance titleAdvance_;
    bool prominent_;
    bool destructive_ = false;
    QVariantAnimation press_;
    // Opacity, press, dark, fill and edge.
};

} // namespace nimbrel
