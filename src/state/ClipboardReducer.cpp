#include "state/DeviceFeatureState.h"

namespace nimbrel {

std::optional<QList<ClipboardItem>> DeviceFeatureState::applyClipboard(const QString& content,
                                                                       std::optional<qint64> timestamp,
                                                                       bool isConnect, const QDateTime& now)
{
    if (content.isEmpty())
        return std::nullopt;
    // Only the newest item counts: copying an older text again brings it to the front.
    if (!clipboardItems.isEmpty() && clipboardItems.first().content == content)
        return std::nullopt;

    // Every 64-bit count of milliseconds is a date that reads back unchanged.
    const QDateTime receivedAt = timestamp ? QDateTime::fromMSecsSinceEpoch(*timestamp, Qt::UTC) : now;

    ClipboardItem item;
    item.id = QStringLiteral("clip-") + QString::number(receivedAt.toMSecsSinceEpoch());
    item.content = content;
    item.kind = classifyClipboardText(content);
    item.receivedAt = receivedAt;
    item.isLivePush = !isConnect;
    clipboardItems.prepend(std::move(item));
    if (clipboardItems.size() > clipboardCapacity)
        clipboardItems.removeLast();
    return clipboardItems;
}

} // namespace nimbrel
