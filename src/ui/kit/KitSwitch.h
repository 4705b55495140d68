#pragma once

#include "ui/kit/ControlLook.h"
#include "ui/kit/KitButton.h"

namespace nimbrel {

// A switch: a capsule, accent-filled while on, whose knob slides across in
// 0.12 s and widens while pressed; on a pale accent the knob turns dark, so
// on reads as on. Its label is hidden; the accessible name
// says what it switches. Space and Return flip it; Qt reads it as a check box.
class KitSwitch : public KitButton {
    Q_OBJECT
public:
    KitSwitch(Theme& theme, const QString& accessibleName, ControlSize size = ControlSize::regular,
              QWidget* parent = nullptr);

    // The capsule, in the widget's coordinates.
    QRectF trackRect() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The capsule and knob with the knob `on` of the way across.
    void paintFace(QPainter& painter, qreal on) const;

    QSize track_;
    QVariantAnimation slide_;
};

} // namespace nimbrel
