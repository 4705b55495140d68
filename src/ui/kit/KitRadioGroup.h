#pragma once

#include "ui/kit/ControlLook.h"

#include <QRadioButton>
#include <QWidget>

#include <vector>

namespace nimbrel {

// One choice of a radio group: a round box, accent-filled with a dot while
// chosen, and its title.
class KitRadioButton : public QRadioButton {
    Q_OBJECT
public:
    KitRadioButton(Theme& theme, const QString& title, ControlSize size, QWidget* parent = nullptr);

    bool showsFocusRing() const { return cue_.shows(); }
    QRectF circleRect() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    // An arrow asked for the choice before (-1) or after (+1) this one.
    void stepRequested(int step);

protected:
    bool hitButton(const QPoint& at) const override { return rect().contains(at); }
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    MarkedToggle parts_;
    ThemedWidget::Look look_;
    KeyboardFocusCue cue_ {this};
};

// A radio group with one Tab stop (the chosen button, or the first while
// none is): arrows move the choice, Space chooses the focused one. Read as
// one named group of radio buttons.
class KitRadioGroup : public QWidget {
    Q_OBJECT
public:
    struct Choice {
        QString key;
        QString title;
    };

    KitRadioGroup(Theme& theme, const QString& accessibleName, std::vector<Choice> choices,
                  Qt::Orientation orientation = Qt::Vertical, ControlSize size = ControlSize::regular,
                  QWidget* parent = nullptr);

    // An unknown key chooses nothing.
    void setCurrent(const QString& key);
    QString current() const;
    const std::vector<KitRadioButton*>& buttons() const { return buttons_; }

Q_SIGNALS:
    // The user chose (by click, Space or an arrow); not sent for setCurrent.
    void chosen(const QString& key);

private:
    void choose(std::size_t index);
    void keepOneTabStop();

    std::vector<Choice> choices_;
    std::vector<KitRadioButton*> buttons_;
    std::ptrdiff_t chosen_ = -1;
};

} // namespace nimbrel
