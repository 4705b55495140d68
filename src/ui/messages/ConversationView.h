#pragma once

#include "media/MmsAttachment.h"
#include "ui/kit/ThemedWidget.h"
#include "ui/messages/MessagesState.h"

#include <qcoro/qcorotask.h>
#include <QDateTime>
#include <QUrl>

#include <atomic>
#include <memory>

namespace nimbrel {

class TextField;

class KeyedList;
class QuickLookPresenter;
class Worker;

// What one conversation holds of its own while on screen.
struct ConversationLocal {
    Observable<QString> draft;
    Observable<bool> sendFailed {false};
    Observable<bool> isSending {false};
    Observable<QString> search;
    Observable<std::optional<mms::PendingAttachment>> pending;
    Observable<bool> preparingVideo {false};
    std::shared_ptr<std::atomic_bool> videoCancel;
    // The moment the send lines were last drawn for; moved on at their deadlines.
    Observable<QDateTime> now;
    ClockTimerHandle nextChange;
};

// One conversation: the header (back, contact, search), the transcript and
// the composer. While it is on screen its thread is the hub's open
// conversation; leaving closes it, unless another has been opened since.
class ConversationView : public ThemedWidget {
    Q_OBJECT
public:
    // The header floats over the transcript's top in a band this tall at least.
    static constexpr int bandHeight = 60;

    ConversationView(const Messages& messages, MessageThread thread, QWidget* parent = nullptr);
    ~ConversationView() override;

    const MessageThread& thread() const { return thread_; }
    ConversationLocal& local() const { return *local_; }
    KeyedList* transcript() const { return transcript_; }
    // The composer's field, once the composer is built.
    TextField*& messageField() { return messageField_; }
    bool canSend() const;
    void send();
    void attachPhoto();
    void attachVideo();

private:
    QCoro::Task<> runSend();
    QCoro::Task<> buildPhoto(Worker& worker, QString path);
    void buildVideo(const QString& path);
    void followDeadlines();
    void moveOn();
    QWidget* buildTranscript();

    Messages messages_;
    MessageThread thread_;
    std::shared_ptr<ConversationLocal> local_;
    KeyedList* transcript_ = nullptr;
    TextField* messageField_ = nullptr;
    // A part shown in the preview window, emptied when the preview ends.
    Observable<std::optional<QUrl>> previewed_;
    QuickLookPresenter* presenter_ = nullptr;
};

} // namespace nimbrel
