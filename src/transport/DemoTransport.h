#pragma once

#include "base/ClockWaits.h"
#include "transport/DemoPhotoFolder.h"
#include "transport/DemoWorld.h"
#include "transport/DeviceTransport.h"

#include <chrono>

namespace nimbrel {

// The scripted demo phone: no network, every command answered from a
// DemoWorld after the response delay, so that every screen can be explored
// without a phone. Runs on the transport's thread like any other transport;
// while one answer waits, others go on, and answers leave in the order their
// waits end. Nothing is persisted and every run starts unpaired.
class DemoTransport final : public DeviceTransport {
public:
    // `cacheFolder` is the app's cache folder, which holds the photo folder.
    DemoTransport(Clock& clock, std::chrono::nanoseconds responseDelay, const QString& cacheFolder,
                  QObject* parent = nullptr);
    ~DemoTransport() override;

    // Answers every waiting call now.
    void shutDown() override;

    // The world changes at once; its events follow after the delay. A
    // command without events returns at once.
    QCoro::Task<> send(DeviceCommand command) override;
    // As a phone's, a text is taken at once and reports nothing: after the
    // delay it shows as its thread's newest message, in the conversation and
    // the list. A text to a new number starts a thread.
    QCoro::Task<SendDispatch> sendMessage(QString threadId, QString body,
                                          QList<OutgoingAttachment> attachments) override;
    QCoro::Task<bool> sendNewMessage(QString address, QString body) override;
    // These only wait the delay and succeed.
    QCoro::Task<bool> sendNotificationReply(QString id, QString message) override;
    QCoro::Task<bool> share(ShareTarget target) override;
    QCoro::Task<bool> sendClipboard(QString text) override;
    QCoro::Task<bool> shareFile(QString fileName, qint64 byteSize, int fileDescriptor) override;

    // Purged when the demo starts and when its phone is forgotten.
    DemoPhotoFolder& photoFolder() { return photoFolder_; }

private:
    // Carries on after the delay, also when the caller has gone: no answer is
    // dropped. At the end, at once.
    ClockWaits::Wait responseWait();
    QCoro::Task<bool> succeedLater();
    QCoro::Task<> showSentLater(QString threadId);

    Clock& clock_;
    const std::chrono::nanoseconds responseDelay_;
    DemoWorld world_;
    DemoPhotoFolder photoFolder_;
    ClockWaits responses_ {clock_, this};
};

} // namespace nimbrel
