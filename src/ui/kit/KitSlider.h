#pragma once

#include "ui/kit/ControlLook.h"

#include <QSlider>

#include <functional>
#include <optional>

namespace nimbrel {

// A horizontal slider in the theme: a thin capsule, accent-filled up to a
// round knob. Continuous (step 0) or in steps. Arrows move it by a step (1 %
// when continuous), Page keys by a tenth, Home and End to the ends; each key
// is one committed value. A drag sends a draft at every movement and one
// committed value on release; a press that moves nothing commits nothing.
// While the knob is held, the value the owner sets waits for the release.
class KitSlider : public QSlider {
    Q_OBJECT
public:
    struct Range {
        double minimum = 0;
        double maximum = 1;
        double step = 0; // 0: continuous
    };

    KitSlider(Theme& theme, const QString& accessibleName, Range range, ControlSize size = ControlSize::regular,
              QWidget* parent = nullptr);

    double currentValue() const;
    void setCurrentValue(double value);
    const Range& range() const { return range_; }
    // What accessibility reads out as the value ("50 %"); a plain number unless given.
    void setValueText(std::function<QString(double)> text);
    QString valueText() const;

    bool showsFocusRing() const { return cue_.shows(); }
    QRectF knobRect() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Accessibility setting a value: as a key would.
    void commitFromOutside(double value);

Q_SIGNALS:
    void draftChanged(double value);
    void committed(double value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int stepsOf(double value) const;
    double valueOf(int steps) const;
    qreal grooveLeft() const;
    qreal grooveSpan() const;
    bool mirrored() const { return isRightToLeft(); }
    void dragTo(qreal x);

    Range range_;
    qreal knob_;
    qreal thickness_;
    std::function<QString(double)> valueText_;
    ThemedWidget::Look look_;
    KeyboardFocusCue cue_ {this};
    qreal grab_ = 0;
    bool drafted_ = false;
    std::optional<double> waiting_;
    std::optional<double> exact_;
};

} // namespace nimbrel
