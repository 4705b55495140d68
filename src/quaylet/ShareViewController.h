#pragma once

#include "base/Clock.h"
#include "base/Observation.h"
#include "quaylet/PhoneHandOver.h"
#include "quaylet/ShareCommandLine.h"
#include "quaylet/ShareResolution.h"
#include "ui/kit/ThemedWidget.h"

#include <QDBusConnection>

#include <memory>
#include <optional>

namespace nimbrel {

class ActionButton;
class BoundedInput;
class TextLabel;

// The "Send to Phone" sheet: what is about to go to the phone, resolved on a
// worker, with Cancel and Send. Send is offered only once there is something
// to send, and the sheet closes only when Nimbrel has taken it; a failed
// hand-over stays on the sheet with its reason, to be sent again.
class ShareViewController : public ThemedWidget {
    Q_OBJECT
public:
    struct Setup {
        Theme& theme;
        ShareRequest request;
        // Where relative paths start.
        QString folder;
        // Standard input when the request reads it, else -1.
        int inputDescriptor = -1;
        QDBusConnection bus;
        Clock& clock;
    };

    static constexpr int exitSent = 0;
    static constexpr int exitCancelled = 1;

    explicit ShareViewController(Setup setup, QWidget* parent = nullptr);
    ~ShareViewController() override;

    const std::optional<QString>& resolvedPayload() const { return resolvedPayload_.peek(); }
    bool resolvedIsURL() const { return resolvedIsURL_; }
    TextLabel* payloadLabel() const { return payloadLabel_; }
    ActionButton* sendButton() const { return sendButton_; }
    ActionButton* cancelButton() const { return cancelButton_; }
    TextLabel* failureLabel() const { return failureLabel_; }
    bool isResolved() const { return resolved_.peek(); }

    void send();
    void cancel();

    // What the label shows of a payload: a long one only as far as three lines can show.
    static QString shownText(const QString& payload);

Q_SIGNALS:
    // Once: exitSent after Nimbrel took the payload, exitCancelled after Cancel,
    // Escape or closing the window. Ended while a send is under way, the
    // sheet goes at once and finishes on Nimbrel's answer: exitSent when it
    // took the payload, else exitCancelled.
    void finished(int exitStatus);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void resolvePayload(ShareRequest request, QString folder);
    void apply(const ShareResolution& resolution);
    void finish(int exitStatus);
    void focusSend();

    std::shared_ptr<BoundedInput> input_;
    PhoneHandOver handOver_;
    Observable<std::optional<QString>> resolvedPayload_;
    bool resolvedIsURL_ = false;
    Observable<bool> resolved_ {false};
    Observable<bool> tooLong_ {false};
    Observable<bool> sending_ {false};
    bool abandoned_ = false; // ended while sending
    Observable<std::optional<QString>> failure_;
    bool finished_ = false;
    TextLabel* payloadLabel_ = nullptr;
    TextLabel* failureLabel_ = nullptr;
    ActionButton* cancelButton_ = nullptr;
    ActionButton* sendButton_ = nullptr;
};

} // namespace nimbrel
