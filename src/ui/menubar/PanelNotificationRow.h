#pragma once

#include "base/Observation.h"
#include "model/PhoneNotification.h"
#include "ui/kit/ThemedWidget.h"
#include "ui/menubar/PanelContext.h"
#include "ui/menubar/ReplyComposer.h"

#include <memory>

namespace nimbrel {

class IconButton;
class NotificationIconGlyph;
class TextLabel;

// One phone notification in the panel: icon, title, age and text, a button
// that dismisses it on the phone (or hides it here when the phone won't let
// it go), chips for its own actions and a reply answered inline.
class PanelNotificationRow : public ThemedWidget {
    Q_OBJECT
public:
    using Source = std::shared_ptr<const Observable<PhoneNotification>>;

    PanelNotificationRow(const PanelContext& context, Source notification, std::shared_ptr<ReplyMemory> memory,
                         QWidget* parent = nullptr);

    void openReply();
    void sendReply();
    bool canSendReply() const;

    static QString failureText();

    const PhoneNotification& notification() const { return source_->peek(); }
    IconButton* removeButton() const;
    TextLabel* titleLabel() const { return title_; }
    TextLabel* ageLabel() const { return age_; }
    NotificationIconGlyph* glyph() const { return glyph_; }
    const ComposerParts& composer() const { return composer_; }

private:
    PanelContext context_;
    Source source_;
    std::shared_ptr<ReplyMemory> memory_;
    NotificationIconGlyph* glyph_ = nullptr;
    TextLabel* title_ = nullptr;
    TextLabel* age_ = nullptr;
    IconButton* dismiss_ = nullptr;
    IconButton* hide_ = nullptr;
    ComposerParts composer_;
};

} // namespace nimbrel
