#pragma once

#include "model/DeviceCommand.h"
#include "model/DeviceEvent.h"
#include "model/OutgoingAttachment.h"
#include "model/SendDispatch.h"
#include "model/ShareTarget.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <optional>

namespace nimbrel {

// The one interface between the app and the phone. A transport lives on its
// own thread and runs its operations there, one at a time (an operation may
// suspend while it waits). Callers on other threads reach it through
// `onThreadOf(transport, ...)` (base/ThreadHop.h); its events reach them, in
// the order decided, through queued connections to `eventOccurred`.
class DeviceTransport : public QObject {
    Q_OBJECT
public:
    explicit DeviceTransport(QObject* parent = nullptr);

    virtual QCoro::Task<> send(DeviceCommand command) = 0;
    // A text, with optional attachments, into an existing conversation.
    virtual QCoro::Task<SendDispatch> sendMessage(QString threadId, QString body,
                                                  QList<OutgoingAttachment> attachments) = 0;
    // The first text to an address; true only when the packet was written.
    virtual QCoro::Task<bool> sendNewMessage(QString address, QString body) = 0;
    virtual QCoro::Task<bool> sendNotificationReply(QString id, QString message) = 0;
    virtual QCoro::Task<bool> share(ShareTarget target) = 0;
    virtual QCoro::Task<bool> sendClipboard(QString text) = 0;
    // The descriptor belongs to the transport from the call on: it is closed on every path.
    virtual QCoro::Task<bool> shareFile(QString fileName, qint64 byteSize, int fileDescriptor) = 0;
    // A local copy of one phone photo at full resolution, or nothing.
    virtual QCoro::Task<std::optional<QUrl>> fullResolutionPhoto(QString photoId);
    // Ends every link, wait and transfer, so that every call under way
    // answers; on the transport's thread, before the program's end.
    virtual void shutDown() {}

Q_SIGNALS:
    // The transport's one stream of events; it never ends.
    void eventOccurred(const nimbrel::DeviceEvent& event);
};

} // namespace nimbrel

Q_DECLARE_METATYPE(nimbrel::DeviceEvent)
