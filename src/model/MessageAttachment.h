#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace nimbrel {

// One MMS part of a message.
struct MessageAttachment {
    // The phone's unique identifier, else "part:" + part id, else "att:" +
    // position; an optimistic send's part uses the send's id.
    QString id;
    std::optional<QString> mime; // as the phone sent it, any case
    std::optional<QByteArray> thumbnail;
    std::optional<qint64> partId;
    std::optional<QString> uniqueIdentifier;
    std::optional<QUrl> localURL; // once the full part has been downloaded

    friend bool operator==(const MessageAttachment&, const MessageAttachment&) = default;

    // "Photo", "Video", "Audio", "Contact" or "Attachment".
    static QString kindLabel(const std::optional<QString>& mime);
    // One label for all of a message's parts: the kind of a single part, else a count.
    static QString summary(const QList<std::optional<QString>>& mimes);
};

} // namespace nimbrel
