#pragma once

#include "model/Message.h"
#include "ui/kit/ThemedWidget.h"
#include "ui/messages/AttachmentBubble.h"
#include "ui/messages/TranscriptRules.h"

#include <functional>
#include <vector>

namespace nimbrel {

class Clock;
class ImageCache;
class SelectableText;
class TextButton;
class TextLabel;
class SymbolView;

// One row of the transcript: the message's parts, its text in a bubble on
// the user's side or the contact's, and the status line under it. The
// column is as wide as its widest part and never wider than 480 points
// times the text scale, nor than the row leaves beside a 44-point margin.
class MessageBubble : public ThemedWidget {
    Q_OBJECT
public:
    struct Wiring {
        std::function<transcript::RowSend()> send; // read in a binding
        std::function<void()> resend;
        std::function<void()> attachmentFocused;
        // The part with that id as the conversation holds it now.
        std::function<MessageAttachment(const QString& id)> attachment;
        std::function<AttachmentBubble::FetchState(const MessageAttachment&)> fetchState;
        AttachmentBubble::Wiring parts; // `current`, `fetchState` and `focused` are filled per part
    };
    static constexpr int sideMargin = 44;
    static constexpr int spacing = 4;

    MessageBubble(Theme& theme, ImageCache& images, const Clock& clock, Message message, double textScale, Wiring wiring,
                  QWidget* parent = nullptr);

    static qreal maximumWidth(double textScale);
    const Message& message() const { return message_; }
    QString statusText() const;
    bool showsResend() const;
    SelectableText* textView() const { return text_; }
    const std::vector<AttachmentBubble*>& parts() const { return parts_; }
    // The column's width in a row this wide.
    int columnWidth(int rowWidth) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textBubbleRect(int rowWidth, int top) const;
    int textNaturalWidth() const;
    int statusWidth() const;
    void place();
    void followStatus();

    const Clock& clock_;
    Message message_;
    double scale_;
    Wiring wiring_;
    std::vector<AttachmentBubble*> parts_;
    SelectableText* text_ = nullptr;
    QWidget* status_ = nullptr;
    SymbolView* warning_ = nullptr;
    TextLabel* statusLabel_ = nullptr;
    TextButton* resend_ = nullptr;
    int textTop_ = 0;
    bool textOpacitySending_ = false;
};

} // namespace nimbrel
