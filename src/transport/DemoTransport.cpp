#include "transport/DemoTransport.h"

#include "base/Base64.h"
#include "base/Log.h"

#include <unistd.h>

namespace nimbrel {

namespace {

// An attachment of a sent message as the conversation shows it; only images
// get a thumbnail, and one that does not decode gets none.
MessageAttachment sentAttachment(const OutgoingAttachment& outgoing, qsizetype index)
{
    MessageAttachment attachment {
        .id = outgoing.fileName.isEmpty() ? QStringLiteral("demo-att-%1").arg(index) : outgoing.fileName,
        .mime = outgoing.mimeType,
    };
    if (outgoing.mimeType.toLower().startsWith(u"image/"))
        attachment.thumbnail = base64::decodeSkippingUnknown(outgoing.base64EncodedFile.toLatin1());
    return attachment;
}

} // namespace

DemoTransport::DemoTransport(Clock& clock, std::chrono::nanoseconds responseDelay, const QString& cacheFolder,
                             QObject* parent)
    : DeviceTransport(parent)
    , clock_(clock)
    , responseDelay_(responseDelay)
    , world_(DemoWorld::fresh(clock))
    , photoFolder_(cacheFolder)
{
}

DemoTransport::~DemoTransport()
{
    shutDown();
}

void DemoTransport::shutDown()
{
    responses_.endAll();
}

QCoro::Task<> DemoTransport::send(DeviceCommand command)
{
    if (std::holds_alternative<device_command::Disconnect>(command))
        photoFolder_.purge();
    const QList<DeviceEvent> events = world_.apply(command, clock_);
    if (events.isEmpty())
        co_return;
    co_await responseWait();
    for (const DeviceEvent& event : events)
        Q_EMIT eventOccurred(event);
}

QCoro::Task<SendDispatch> DemoTransport::sendMessage(QString threadId, QString body,
                                                     QList<OutgoingAttachment> attachments)
{
    QList<MessageAttachment> parts;
    for (qsizetype i = 0; i < attachments.size(); ++i)
        parts.append(sentAttachment(attachments[i], i));
    world_.recordSent(threadId, std::move(body), std::move(parts), clock_);
    showSentLater(threadId);
    co_return SendDispatch::sent;
}

QCoro::Task<bool> DemoTransport::sendNewMessage(QString address, QString body)
{
    const QString threadId = world_.threadFor(address, clock_);
    world_.recordSent(threadId, std::move(body), {}, clock_);
    showSentLater(threadId);
    co_return true;
}

QCoro::Task<> DemoTransport::showSentLater(QString threadId)
{
    co_await responseWait();
    Q_EMIT eventOccurred(device_event::ConversationUpdated {threadId, world_.conversation(threadId, clock_)});
    Q_EMIT eventOccurred(device_event::MessagesUpdated {world_.threads});
}

QCoro::Task<bool> DemoTransport::sendNotificationReply(QString, QString)
{
    return succeedLater();
}

QCoro::Task<bool> DemoTransport::share(ShareTarget target)
{
    // What a script or a test can see of a share the demo phone took: its kind and size, never its text.
    qCInfo(logTransport) << "demo phone takes a" << (target.kind == ShareTarget::Kind::url ? "link" : "text") << "of"
                         << target.content.size() << "characters";
    return succeedLater();
}

QCoro::Task<bool> DemoTransport::sendClipboard(QString)
{
    return succeedLater();
}

QCoro::Task<bool> DemoTransport::shareFile(QString, qint64, int fileDescriptor)
{
    if (fileDescriptor >= 0)
        ::close(fileDescriptor);
    return succeedLater();
}

QCoro::Task<bool> DemoTransport::succeedLater()
{
    co_await responseWait();
    co_return true;
}

ClockWaits::Wait DemoTransport::responseWait()
{
    return responses_.after(responseDelay_);
}

} // namespace nimbrel
