#pragma once

#include "base/Observation.h"
#include "model/PhoneNotification.h"
#include "ui/kit/NotificationIcon.h"
#include "ui/kit/PaintedLine.h"
#include "ui/kit/PaintedTexts.h"
#include "ui/kit/ThemedWidget.h"
#include "ui/menubar/PanelContext.h"
#include "ui/menubar/ReplyComposer.h"

#include <memory>

class QSpacerItem;

namespace nimbrel {

class IconButton;

// One phone notification in the panel: icon, title, age and text, a button
// that dismisses it on the phone (or hides it here when the phone won't let
// it go), chips for its own actions and a reply answered inline, padded in
// the feed over its hairline. The icon, texts and hairline are painted here
// rather than by widgets of their own: a panel of rows opens at a click, and
// each widget costs its own layout and paint.
class PanelNotificationRow : public ThemedWidget, public PaintedTexts {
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
    const NotificationIcon& glyph() const { return glyph_; }
    const ComposerParts& composer() const { return composer_; }
    QStringList paintedTexts() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct Head {
        int line = 0;   // the title's line, as tall as its tallest part
        int height = 0; // icon, title line and text
        friend bool operator==(const Head&, const Head&) = default;
    };
    void follow(const PhoneNotification& shown, const QString& age, bool replying);
    Head measureHead() const;
    void placeRemoveButton();

    PanelContext context_;
    Source source_;
    std::shared_ptr<ReplyMemory> memory_;
    NotificationIcon glyph_;
    PaintedLine title_ {this};
    PaintedLine age_ {this};
    PaintedLine body_ {this}; // painted while no reply is open; the reply shows it whole
    bool bodyPainted_ = true;
    Head head_;
    QSpacerItem* headRoom_ = nullptr;
    IconButton* dismiss_ = nullptr;
    IconButton* hide_ = nullptr;
    QWidget* reply_ = nullptr;
    QWidget* chips_ = nullptr;
    ComposerParts composer_;
    bool answered_ = false; // the keyboard came back from a sent reply
};

} // namespace nimbrel
