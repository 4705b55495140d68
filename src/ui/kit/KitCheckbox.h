#pragma once

#include "ui/kit/ControlLook.h"

#include <QCheckBox>

namespace nimbrel {

// A checkbox drawn in the theme: a rounded box, accent-filled with a check
// (or a dash while mixed), and its title after it. Qt's own keyboard handling
// (Space) and accessibility, plus Return; a click on a mixed box checks it,
// and only the program sets the mixed state.
class KitCheckbox : public QCheckBox {
    Q_OBJECT
public:
    KitCheckbox(Theme& theme, const QString& title, ControlSize size = ControlSize::regular, QWidget* parent = nullptr);

    const ThemedWidget::Look& look() const { return look_; }
    bool showsFocusRing() const { return cue_.shows(); }
    // The box, in the widget's coordinates.
    QRectF boxRect() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool hitButton(const QPoint& at) const override { return rect().contains(at); }
    void nextCheckState() override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    MarkedToggle parts_;
    ThemedWidget::Look look_;
    KeyboardFocusCue cue_ {this};
};

} // namespace nimbrel
