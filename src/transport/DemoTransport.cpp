/*
 * Answers device commands from a world in memory and reports the results as events after a delay.
 * send() deals with a few commands itself, then lets world_.apply() change the world and emits the
 * events it returns; photos and message parts are first written to folder_ by a worker. Delays
 * come from responses_, while a separate timer follows the end of the playing track. An answer
 * with a file waits for the worker first and for the delay second, and shutDown() winds the two up
 * in that order.
 */
#include "transport/DemoTransport.h"

#include "base/Base64.h"
#include "base/Log.h"
#include "transport/DemoSampleFiles.h"

#include <unistd.h>

namespace nimbrel {

namespace {

// An attachment of a sent message as the conversation shows it; only images
// get a thumbnail, and one that does not decode gets none.
MessageAttachment sentAttachment(const OutgoingAttachment& outgoing, qsizetype index)
{
    // An attachment without a file name is named by its position, so the first becomes demo-att-0
    // and two of them in one message differ.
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
    , folder_(cacheFolder)
{
}

// Runs while the members still exist, since waiting calls that are ended here go on to use world_
// and to emit from this object.
DemoTransport::~DemoTransport()
{
    shutDown();
}

void DemoTransport::shutDown()
{
    // There is a worker only if a file has been asked for. The drain is given ten seconds at most.
    if (worker_)
        worker_->drain(std::chrono::seconds(10));
    responses_.endAll();
}

QCoro::Task<> DemoTransport::send(DeviceCommand command)
{
    // The purge deletes the sample files, so the flag must fall with it, or the next pairing would
    // not write them again. The command then still goes on to the world below.
    if (std::holds_alternative<device_command::Disconnect>(command)) {
        folder_.purge();
        wroteSampleFiles_ = false;
        trackEnd_.reset(); // a forgotten phone reports nothing more
    }
    // Noted before any wait, because answerPart() compares against it when its file is ready.
    if (const auto* open = std::get_if<device_command::OpenConversation>(&command))
        openThreadId_ = open->threadId;
    // This command and the next are answered in full by their own methods and do not reach
    // world_.apply() here.
    if (const auto* fetch = std::get_if<device_command::FetchRemoteFile>(&command)) {
        co_await answerPhotoFile(fetch->photoId);
        co_return;
    }
    if (const auto* request = std::get_if<device_command::RequestAttachment>(&command)) {
        co_await answerPart(*request);
        co_return;
    }
    if (std::holds_alternative<device_command::RequestPair>(command) && !wroteSampleFiles_) {
        // Once a run, here rather than on the worker: a fraction of a second on
        // the demo's own thread, and the pairing's answer keeps its moment.
        world_.sampleFiles = withSampleFiles(world_.sampleFiles, folder_);
        wroteSampleFiles_ = true;
    }
    // A phone's player acts when it hears the control, so a pause stands where
    // the position shown until the answer had come to, never before it.
    const bool actsOnHearing = std::holds_alternative<device_command::MediaControl>(command);
    if (actsOnHearing)
        co_await responseWait();
    // The events are fixed here and, for all but media controls, sent after the wait below. What
    // other calls do to the world meanwhile adds nothing to this list.
    const QList<DeviceEvent> events = world_.apply(command, clock_);
    if (events.isEmpty())
        co_return;
    if (!actsOnHearing)
        co_await responseWait();
    for (const DeviceEvent& event : events)
        Q_EMIT eventOccurred(event);
    // A media update may mean another track, position or play state, so the timer for the track's
    // end is set anew.
    if (std::any_of(events.begin(), events.end(),
                    [](const DeviceEvent& event) { return std::holds_alternative<device_event::MediaUpdated>(event); }))
        followTrackEnd();
}

QCoro::Task<SendDispatch> DemoTransport::sendMessage(QString threadId, QString body,
                                                     QList<OutgoingAttachment> attachments)
{
    QList<MessageAttachment> parts;
    for (qsizetype i = 0; i < attachments.size(); ++i)
        parts.append(sentAttachment(attachments[i], i));
    // The text is recorded at once and shown later. The task started below is not awaited: it runs
    // on by itself, and the caller has its answer without the delay.
    world_.recordSent(threadId, std::move(body), std::move(parts), clock_);
    showSentLater(threadId);
    co_return SendDispatch::sent;
}

QCoro::Task<bool> DemoTransport::sendNewMessage(QString address, QString body)
{
    // The thread is settled first, so that the recorded text and the later events name the same
    // one.
    const QString threadId = world_.threadFor(address, clock_);
    world_.recordSent(threadId, std::move(body), {}, clock_);
    showSentLater(threadId);
    co_return true;
}

QCoro::Task<> DemoTransport::showSentLater(QString threadId)
{
    co_await responseWait();
    // Read after the wait, not before: with two texts sent within one delay, the first answer is
    // built from a world that has already recorded both.
    Q_EMIT eventOccurred(device_event::ConversationUpdated {threadId, world_.conversation(threadId, clock_)});
    Q_EMIT eventOccurred(device_event::MessagesUpdated {world_.threads});
}

QCoro::Task<bool> DemoTransport::sendNotificationReply(QString, QString)
{
    // Hands on the task of succeedLater() without being a coroutine itself.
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

QCoro::Task<bool> DemoTransport::shareFile(QString fileName, qint64 byteSize, int fileDescriptor)
{
    // Nothing is read from the descriptor, so it is closed before the wait. A negative one means
    // there is nothing to close, and the row below takes its size from the caller.
    if (fileDescriptor >= 0)
        ::close(fileDescriptor);
    co_await responseWait();
    // Added only after the wait, so a file list sent in the meantime does not show the upload
    // early.
    prependFileRow(world_.files, FileTransfer {.id = newFileRowId(u"sent-"),
                                             .fileName = fileName,
                                             .kind = fileKindForPath(fileName),
                                             .byteSize = byteSize,
                                             .direction = TransferDirection::toPhone,
                                             .receivedAt = clock_.now()});
    Q_EMIT eventOccurred(device_event::FilesUpdated {world_.files});
    co_return true;
}

QCoro::Task<> DemoTransport::answerPhotoFile(QString photoId)
{
    const QList<PhotoItem>& items = world_.photos.items;
    // An unknown id, or a photo without a demo asset, leaves `file` empty and ends in
    // PhotoFileFailed after the same delay.
    const auto item =
        std::find_if(items.begin(), items.end(), [&](const PhotoItem& each) { return each.id == photoId; });
    std::optional<QString> file;
    if (item != items.end() && item->demoAssetName) {
        // The worker's function gets the folder's address and copies of both strings. It must not
        // refer to world_, which this thread may change while the file is being made.
        DemoFolder* folder = &folder_;
        auto making = worker().run<std::optional<QString>>(
            [folder, asset = *item->demoAssetName, photoId] { return folder->photoFile(asset, photoId); });
        file = co_await making;
    }
    // The delay starts once the file is there, so the answer takes the time of both.
    co_await responseWait();
    if (file)
        Q_EMIT eventOccurred(device_event::PhotoFileReady {photoId, QUrl::fromLocalFile(*file)});
    else
        Q_EMIT eventOccurred(device_event::PhotoFileFailed {photoId});
}

QCoro::Task<> DemoTransport::answerPart(device_command::RequestAttachment request)
{
    const QList<DemoPart>& parts = DemoWorld::demoParts();
    const auto part = std::find_if(parts.begin(), parts.end(),
                                   [&](const DemoPart& each) { return each.id == request.uniqueIdentifier; });
    std::optional<QUrl> file;
    if (part != parts.end()) {
        DemoFolder* folder = &folder_;
        auto making = worker().run<std::optional<QUrl>>([folder, part = *part] { return demoPartFile(part, *folder); });
        file = co_await making;
    }
    // Stored before the check for the open thread, so the file is kept even when no conversation
    // is sent again.
    if (file)
        world_.fetchedParts.insert(part->id, *file);
    co_await responseWait();
    // A failure is reported whichever conversation is open; only a success can pass without an
    // event.
    if (!file) {
        Q_EMIT eventOccurred(device_event::AttachmentFetchFailed {request.uniqueIdentifier});
        co_return;
    }
    // As a phone does, the conversation is sent again only while it is open.
    if (openThreadId_ != request.threadId)
        co_return;
    // Goes straight to the world instead of through send(), so there is no second delay and
    // openThreadId_ stays as it is.
    for (const DeviceEvent& event : world_.apply(device_command::OpenConversation {request.threadId}, clock_))
        Q_EMIT eventOccurred(event);
}

// There is one handle for the timer: a new one takes the place of the last, and with no track end
// to wait for it is cleared.
void DemoTransport::followTrackEnd()
{
    const std::optional<std::chrono::milliseconds> left = world_.untilTrackEnd(clock_);
    if (!left) {
        trackEnd_.reset();
        return;
    }
    // A timer is not ended from inside its own firing: the next track comes on the next turn.
    trackEnd_ = clock_.schedule(*left, this, [this] {
        QMetaObject::invokeMethod(this, [this] { endTrack(); }, Qt::QueuedConnection);
    });
}

// Nobody sent a command here, so the step to the next track is applied and reported without the
// response delay. With no current player, there is no step.
void DemoTransport::endTrack()
{
    if (const std::optional<QString> player = world_.media.currentPlayerName) {
        for (const DeviceEvent& event : world_.apply(device_command::MediaControl {*player, media_action::Next {}}, clock_))
            Q_EMIT eventOccurred(event);
    }
    // These events do not pass through send(), which otherwise renews the timer. Without this
    // call, playback would move on once and then stay on that track.
    followTrackEnd();
}

Worker& DemoTransport::worker()
{
    // Until then the pointer is null, which shutDown() takes to mean that there is nothing to
    // drain.
    if (!worker_)
        worker_ = std::make_unique<Worker>();
    return *worker_;
}

QCoro::Task<bool> DemoTransport::succeedLater()
{
    co_await responseWait();
    co_return true;
}

// The delayed answers all take their wait from here, so that endAll() in shutDown() reaches each
// of them.
ClockWaits::Wait DemoTransport::responseWait()
{
    return responses_.after(responseDelay_);
}

} // namespace nimbrel
