#pragma once

#include "ui/kit/ControlLook.h"
#include "ui/kit/KitButton.h"

#include <vector>

class QActionGroup;
class QMenu;

namespace nimbrel {

// A chooser, drawn as this desktop's combo box: a bordered kit button showing
// the current choice (its symbol and title) and one downward arrow, which
// opens a menu of every choice below it, the current one checked. Space and
// Return open the menu; Up and Down move the choice without it. Sized for
// its widest choice.
class KitPicker : public KitButton {
    Q_OBJECT
public:
    struct Choice {
        QString key;
        QString title;
        QString symbol; // none when empty

        friend bool operator==(const Choice&, const Choice&) = default;
    };

    KitPicker(Theme& theme, const QString& accessibleName, std::vector<Choice> choices,
              ControlSize size = ControlSize::regular, QWidget* parent = nullptr);

    void setChoices(std::vector<Choice> choices);
    const std::vector<Choice>& choices() const { return choices_; }
    // An unknown key (or an empty one) shows no choice and checks none.
    void setCurrent(const QString& key);
    QString current() const { return current_; }
    QString currentTitle() const;
    QMenu* menu() const { return menu_; }
    void openMenu();

    QRectF shapeRect() const;
    // The arrow's column at the trailing end.
    QRectF arrowRect() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The user chose another choice (in the menu or by an arrow); not sent for setCurrent.
    void chosen(const QString& key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuildMenu();
    void choose(const QString& key);
    const Choice* find(const QString& key) const;
    int symbolPoints() const;

    std::vector<Choice> choices_;
    QString current_;
    ControlSize size_;
    QMenu* menu_;
    QActionGroup* group_ = nullptr;
};

} // namespace nimbrel
