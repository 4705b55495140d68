#pragma once

#include "ui/kit/KeyboardFocusCue.h"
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
    // Focused from the keyboard, or a key pressed since (KeyboardFocusCue).
    bool showsFocusRing() const { return cue_.shows(); }

protected:
    // Both repaint: a face may show the pointer over it (underMouse).
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The kit's ring around `shape` while it shows.
    void paintFocusRing(QPainter& painter, const QRectF& shape, qreal radius) const;

private:
    ThemedWidget::Look look_;
    KeyboardFocusCue cue_ {this};
};

// What a kit button, checkbox or radio button does with a key: Return clicks
// it as Space does, arrows go to the list or group around it; true when the
// key was handled here.
bool handleToggleKey(QAbstractButton& button, QKeyEvent& event);

} // namespace nimbrel
