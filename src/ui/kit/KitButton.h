#pragma once

#include "ui/kit/ThemedWidget.h"

#include <QAbstractButton>
#include <QVariantAnimation>

#include <functional>

namespace nimbrel {

class Theme;

// The base of the kit's buttons: themed, keyboard-operable (Space, Return),
// with an accessible name, a focus ring, and the title kept apart from Qt's
// mnemonic reading.
class KitButton : public QAbstractButton {
    Q_OBJECT
public:
    KitButton(Theme& theme, const QString& accessibleName, QWidget* parent = nullptr);

    const ThemedWidget::Look& look() const { return look_; }
    void onClick(std::function<void()> action);
    // Focused from the keyboard, or a key pressed since: a click, or the
    // window's first focus, shows no ring, as on the other desktops.
    bool showsFocusRing() const;

protected:
    void enterEvent(QEnterEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintFocusRing(QPainter& painter, const QRectF& shape, qreal radius) const;

private:
    Theme& theme_;
    ThemedWidget::Look look_;
    bool ringEarned_ = false;
};

} // namespace nimbrel
