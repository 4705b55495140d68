#pragma once

#include "base/Clock.h"
#include "model/NotificationAppPolicy.h"
#include "model/PhoneNotification.h"
#include "ui/common/PaneContext.h"
#include "ui/kit/ThemedWidget.h"
#include "ui/panes/NotificationRowMemory.h"

#include <QMenu>
#include <QPointer>

#include <memory>

namespace nimbrel {

class BorderedButton;
class IconButton;
class NotificationIconGlyph;
class TextField;
class TextLabel;

// One mirrored notification and all the user can do with it here: dismiss
// it on the phone (or hide it on this computer when the phone will not let
// it go), press its own actions, answer it in a composer under it, and set
// its app's policy. It changes no list: the pane follows the hub's.
class NotificationRow : public ThemedWidget {
    Q_OBJECT
public:
    using Source = std::shared_ptr<const Observable<PhoneNotification>>;

    // `isLast`: no divider under it.
    NotificationRow(const PaneContext& context, Source notification, std::shared_ptr<NotificationRowMemory> memory,
                    std::function<bool()> isLast, QWidget* parent = nullptr);
    ~NotificationRow() override;

    // What its buttons do.
    void toggleReply();
    void sendReply();
    void choosePolicy(NotificationAppPolicy policy);
    bool canSendReply() const;

    static QString warningText();

    const PhoneNotification& notification() const { return notification_->peek(); }
    IconButton* dismissButton() const { return dismiss_; }
    IconButton* hideButton() const { return hide_; }
    IconButton* sendButton() const { return send_; }
    QWidget* policyControl() const { return policy_; }
    QMenu* policyMenu() const { return menu_; }
    TextField* replyField() const { return field_; }
    TextLabel* titleLabel() const { return title_; }
    TextLabel* ageLabel() const { return age_; }
    NotificationIconGlyph* glyph() const { return glyph_; }
    // The actions line's buttons, the reply button last when there is one.
    QList<BorderedButton*> actionButtons() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void replyOpened();
    void openPolicyMenu();

    PaneContext context_;
    Source notification_;
    std::shared_ptr<NotificationRowMemory> memory_;
    QWidget* marker_ = nullptr;
    NotificationIconGlyph* glyph_ = nullptr;
    TextLabel* title_ = nullptr;
    TextLabel* age_ = nullptr;
    QWidget* policy_ = nullptr;
    IconButton* dismiss_ = nullptr;
    IconButton* hide_ = nullptr;
    QWidget* actionsHost_ = nullptr;
    TextField* field_ = nullptr;
    IconButton* send_ = nullptr;
    QPointer<QMenu> menu_;
    std::vector<ClockTimerHandle> scrollPasses_;
    bool answered_ = false; // the keyboard came back from a sent reply
};

} // namespace nimbrel
