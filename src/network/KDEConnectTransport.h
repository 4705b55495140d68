#pragma once

#include "transport/DeviceTransport.h"
#include "network/TransportModules.h"
#include "network/TransportSession.h"

namespace nimbrel {

// The real phone over the local network. A thin face: the shared session
// holds the link, the generation and the phone's state; the modules do the
// work. Lives on the transport's own thread (or the test's), where every
// operation runs; events leave through `eventOccurred`. The composition root
// makes the PhoneDiscovery and its DiscoveryFinder on that thread too.
class KDEConnectTransport final : public DeviceTransport {
    Q_OBJECT
public:
    explicit KDEConnectTransport(TransportServices services, QObject* parent = nullptr);
    ~KDEConnectTransport() override;

    // Ends every link and transfer and waits, at most `teardownBound`, for
    // the operations under way to run out.
    void shutDown() override;

    static constexpr std::chrono::seconds teardownBound {5};

    QCoro::Task<> send(DeviceCommand command) override;
    QCoro::Task<SendDispatch> sendMessage(QString threadId, QString body,
                                          QList<OutgoingAttachment> attachments) override;
    QCoro::Task<bool> sendNewMessage(QString address, QString body) override;
    QCoro::Task<bool> sendNotificationReply(QString id, QString message) override;
    QCoro::Task<bool> share(ShareTarget target) override;
    QCoro::Task<bool> sendClipboard(QString text) override;
    QCoro::Task<bool> shareFile(QString fileName, qint64 byteSize, int fileDescriptor) override;
    QCoro::Task<std::optional<QUrl>> fullResolutionPhoto(QString photoId) override;

private:
    QCoro::Task<> ringPhone();
    QCoro::Task<> muteRinger();

    TransportSession session_;
    TransportModules modules_;
};

} // namespace nimbrel
