#pragma once

#include "base/Observation.h"
#include "hub/SendOutcome.h"
#include "state/RecipientSuggestions.h"
#include "ui/kit/ThemedWidget.h"

#include <QPointer>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace nimbrel {

class ConnectionService;
class ImageCache;
class TextEditor;
class TextField;

// The New Message sheet: a recipient (typed, or picked from the phone's
// contacts as it is typed) and a text, sent as a new conversation. A call
// link opens it with a note that the number can be texted, not called.
class NewMessageSheet : public ThemedWidget {
    Q_OBJECT
public:
    struct Start {
        QString recipient;
        QString body;
        bool fromCallLink = false;
    };
    struct Hooks {
        // After a send that was sent or queued, before the sheet closes.
        std::function<void(SendOutcome)> sent;
        std::function<void()> close;
    };
    // Its width, and the most height it takes.
    static constexpr QSize size {460, 520};
    static constexpr qsizetype suggestionLimit = 8;

    NewMessageSheet(Theme& theme, ConnectionService& hub, ImageCache& images, Start start, Hooks hooks,
                    QWidget* parent = nullptr);

    bool canSend() const;
    void send();
    QList<RecipientSuggestion> suggestions() const;
    void pick(const RecipientSuggestion& suggestion);
    // The line under the To field; empty for none.
    QString hint() const;
    QString statusLine() const;

    TextField* recipientField() const { return to_; }
    TextEditor* bodyField() const { return body_; }

    // Focus goes to the text when the recipient can already be messaged,
    // else to the recipient; nothing moves once either field has it.
    void focusFirstField();

private:
    QCoro::Task<> runSend();
    void setRecipient(const QString& text);

    ConnectionService& hub_;
    Hooks hooks_;
    Observable<QString> recipient_;
    Observable<QString> bodyText_;
    Observable<std::optional<RecipientSuggestion>> picked_;
    Observable<bool> sendFailed_ {false};
    Observable<bool> isSending_ {false};
    TextField* to_ = nullptr;
    TextEditor* body_ = nullptr;
};

} // namespace nimbrel
