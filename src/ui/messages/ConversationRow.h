#pragma once

#include "hub/ResolvedContact.h"
#include "model/MessageThread.h"
#include "ui/kit/KitButton.h"

#include <QImage>

#include <functional>
#include <optional>

namespace nimbrel {

class Clock;
class ConsoleAvatar;

// One conversation of the list: the unread bar, the contact's photo or
// initial, the name over a one-line preview, and the age of the last message
// with the unread dot. In select mode a check circle stands before it. The
// whole row is one button; its menu and click are the list's.
class ConversationRow : public KitButton {
    Q_OBJECT
public:
    struct Shown {
        MessageThread thread;
        ResolvedContact contact;
        QImage photo; // decoded from the contact's picture; null shows the initial
        double textScale = 1.0;
        std::optional<bool> selected; // select mode: whether this row is chosen
        bool dark = false;            // the scheme, which tints the initial
        friend bool operator==(const Shown&, const Shown&) = default;
    };

    ConversationRow(Theme& theme, const Clock& clock, QWidget* parent = nullptr);

    void show(Shown shown);
    const Shown& shown() const { return shown_; }

    // "You: " before the user's own last message.
    static QString previewOf(const MessageThread& thread);
    QString ageText() const;
    bool showsUnread() const { return shown_.thread.unreadCount > 0; }
    ConsoleAvatar* avatar() const { return avatar_; }
    // Told when the row takes or loses the keyboard focus.
    void onFocusChange(std::function<void(bool focused)> changed) { focusChanged_ = std::move(changed); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    double scale() const;
    QFont nameFont() const;
    QFont smallFont() const;
    int leadingWidth() const;
    void placeAvatar();

    Theme& theme_;
    const Clock& clock_;
    Shown shown_;
    ConsoleAvatar* avatar_ = nullptr;
    std::function<void(bool)> focusChanged_;
};

} // namespace nimbrel
