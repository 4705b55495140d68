#pragma once

#include "base/ClockWaits.h"
#include "base/Worker.h"
#include "transport/DemoFolder.h"
#include "transport/DemoWorld.h"
#include "transport/DeviceTransport.h"

#include <chrono>
#include <memory>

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

    // Lets the files being made land, then answers every waiting call now.
    void shutDown() override;

    // The world changes at once; its events follow after the delay. A
    // command without events returns at once. A photo or an MMS part asked
    // for is written first, on a worker, and so are, at once, the files of
    // the first pairing.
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
    // Listed as sent, as a phone's upload is, after the delay.
    QCoro::Task<bool> shareFile(QString fileName, qint64 byteSize, int fileDescriptor) override;

    // Purged when the demo starts and when its phone is forgotten.
    DemoFolder& demoFolder() { return folder_; }

private:
    QCoro::Task<> answerPhotoFile(QString photoId);
    QCoro::Task<> answerPart(device_command::RequestAttachment request);
    // Made on the transport's thread at first use, so answers come back there.
    Worker& worker();
    // Waits for the end of the current player's track while it plays, when,
    // as a phone does, it goes on to the next one and reports it.
    void followTrackEnd();
    void endTrack();

    // Carries on after the delay, also when the caller has gone: no answer is
    // dropped. At the end, at once.
    ClockWaits::Wait responseWait();
    QCoro::Task<bool> succeedLater();
    QCoro::Task<> showSentLater(QString threadId);

    Clock& clock_;
    const std::chrono::nanoseconds responseDelay_;
    DemoWorld world_;
    DemoFolder folder_;
    bool wroteSampleFiles_ = false; // since the folder was last purged
    std::optional<QString> openThreadId_;
    std::unique_ptr<Worker> worker_;
    ClockTimerHandle trackEnd_;
    ClockWaits responses_ {clock_, this};
};

} // namespace nimbrel
