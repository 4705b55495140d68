#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace nimbrel {

class ActionButton;
class SheetLayer;
class Theme;

// What an alert or a confirmation asks. The buttons (one to three) are
// listed most important first; the first stands at the trailing edge.
// Return presses the default: the first plain button, else the cancel
// button. Escape presses the cancel button. A destructive button is drawn in
// the kit's red and is never the default. Every text may come from the phone
// and is shown as it stands.
struct Alert {
    struct Button {
        enum class Role { plain, cancel, destructive };
        QString title;
        Role role = Role::plain;
        std::function<void()> action;
    };

    QString title;
    std::optional<QString> message;
    std::vector<Button> buttons;
    // A line in red under the message while it gives a text (an attempt that failed).
    std::function<std::optional<QString>()> warning;
    int width = 360;
};

// The card of an alert, to be shown in a sheet. Its buttons do not close
// the sheet: the owner does, as its state says.
class AlertCard : public QWidget {
    Q_OBJECT
public:
    AlertCard(Theme& theme, Alert alert, QWidget* parent = nullptr);

    const std::vector<ActionButton*>& buttons() const { return buttons_; }
    ActionButton* defaultButton() const { return default_; }
    ActionButton* cancelButton() const { return cancel_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<ActionButton*> buttons_;
    ActionButton* default_ = nullptr;
    ActionButton* cancel_ = nullptr;
};

// Shows `alert` over `host` until a button is pressed or Escape cancels it;
// then the sheet closes, focus goes back, and the button's action runs.
SheetLayer* presentAlert(Theme& theme, QWidget* host, Alert alert);
// The same in a small window of its own, titled with the alert's title, for
// what the program tells with no window of its own open; closing the window
// answers nothing.
QWidget* presentAlertWindow(Theme& theme, Alert alert);

} // namespace nimbrel
