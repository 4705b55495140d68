#include "hub/Sharing.h"

#include "base/Text.h"
#include "hub/OutgoingFile.h"
#include "model/ShareTarget.h"
#include "state/MessageableAddress.h"

namespace nimbrel {

Sharing::Sharing(HubContext& hub, Outbox& outbox)
    : hub_(hub)
    , outbox_(outbox)
{
}

QCoro::Task<std::optional<bool>> Sharing::sendToPhone(QString text)
{
    const std::optional<ShareTarget> target = ShareTarget::classifying(text);
    if (!target)
        co_return std::nullopt;
    auto sharing = hub_.phone.share(*target);
    const bool written = co_await sharing;
    co_return written;
}

QCoro::Task<bool> Sharing::copyToPhoneClipboard(QString text)
{
    if (text::isBlank(text) || text.toUtf8().size() > maxClipboardBytes)
        co_return false;
    auto sending = hub_.phone.sendClipboard(text);
    co_return co_await sending;
}

QCoro::Task<std::optional<bool>> Sharing::sendText(QString text, QString address)
{
    const QString body = text::trimmed(text);
    const QString recipient = text::trimmed(address);
    if (body.isEmpty() || !isMessageableAddress(recipient))
        co_return std::nullopt;
    auto sending = hub_.phone.sendNewMessage(recipient, body);
    const bool written = co_await sending;
    co_return written;
}

QCoro::Task<SendOutcome> Sharing::shareText(QString text)
{
    const std::optional<ShareTarget> target = ShareTarget::classifying(text);
    if (!target)
        co_return SendOutcome::rejected;
    // Without a paired phone no reconnect would ever send a queued text.
    if (!hub_.state.connectedDevice.peek()) {
        postShareOutcome(ShareOutcomeReason::notPaired, 0);
        co_return SendOutcome::rejected;
    }
    auto sharing = hub_.phone.share(*target);
    if (co_await sharing)
        co_return SendOutcome::sent;
    outbox_.enqueue(queued_send::Clipboard {}, text);
    co_return SendOutcome::queued;
}

QCoro::Task<> Sharing::sendDesktopClipboard(ClipboardContent content)
{
    const HubState& state = hub_.state;
    if (!state.connectedDevice.peek() || !state.isReachable.peek())
        co_return;
    if (!hub_.settings.flag(autoSendKey).value_or(false))
        co_return;
    if (!content.text || text::isBlank(*content.text) || content.isConcealed || content.holdsFiles)
        co_return;
    const QString& text = *content.text;
    const QList<ClipboardItem>& phone = state.clipboard.peek();
    if (!phone.isEmpty() && phone.first().content == text)
        co_return; // the phone's own copy coming back
    if (text.toUtf8().size() > maxClipboardBytes)
        co_return;
    auto sending = hub_.phone.sendClipboard(text);
    if (co_await sending)
        hub_.state.lastMacCopySentAt.set(hub_.clock.now());
}

QCoro::Task<> Sharing::sendFiles(QList<QUrl> urls)
{
    HubState& state = hub_.state;
    const qint64 given = urls.size();
    const std::optional<FileShareProgress>& running = state.fileShareProgress.peek();
    if (running && !running->isFinished) {
        postShareOutcome(ShareOutcomeReason::busy, given);
        co_return;
    }
    if (!state.connectedDevice.peek()) {
        postShareOutcome(ShareOutcomeReason::notPaired, given);
        co_return;
    }
    if (!state.isReachable.peek()) {
        postShareOutcome(ShareOutcomeReason::offline, given);
        co_return;
    }
    // Holds the batch as busy while the folders are walked.
    state.fileShareProgress.set(FileShareProgress {0, 0, 0, std::nullopt, false});
    auto walking = hub_.worker.run<QStringList>([urls] { return outgoing_file::expand(urls); });
    const QStringList files = co_await walking;
    if (files.isEmpty()) {
        state.fileShareProgress.set(FileShareProgress {0, 0, 0, std::nullopt, true});
        postShareOutcome(ShareOutcomeReason::failed, 0);
        co_return;
    }
    const qint64 total = files.size();
    FileShareProgress progress {total, 0, 0, outgoing_file::nameFor(files.first()), false};
    state.fileShareProgress.set(progress);
    for (const QString& file : files) {
        progress.currentFileName = outgoing_file::nameFor(file);
        state.fileShareProgress.set(progress);
        auto sending = sendFile(file);
        const bool sent = co_await sending;
        (sent ? progress.completed : progress.failed) += 1;
        progress.isFinished = progress.completed + progress.failed == total;
        state.fileShareProgress.set(progress);
    }
    if (progress.failed > 0)
        postShareOutcome(ShareOutcomeReason::failed, progress.failed);
}

QCoro::Task<bool> Sharing::sendFile(QString path)
{
    auto opening = hub_.worker.run<std::optional<outgoing_file::Opened>>(
        [path] { return outgoing_file::open(path, maxFileBytes); });
    const std::optional<outgoing_file::Opened> opened = co_await opening;
    if (!opened)
        co_return false;
    // From here the descriptor is the transport's.
    auto sending = hub_.phone.shareFile(outgoing_file::nameFor(path), opened->size, opened->descriptor);
    co_return co_await sending;
}

void Sharing::postShareOutcome(ShareOutcomeReason reason, qint64 count)
{
    hub_.state.lastShareOutcomeSignal.set(ShareOutcomeSignal {nextToken(hub_.state.lastShareOutcomeSignal.peek()), reason, count});
}

} // namespace nimbrel
