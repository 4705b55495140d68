#pragma once

#include "base/Clock.h"
#include "model/FileKind.h"
#include "model/ShareOutcomeReason.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

namespace nimbrel {

enum class TransferDirection { fromPhone, toPhone };

// The files list holds at most this many rows, newest first.
inline constexpr qsizetype fileRowCapacity = 100;

// One finished transfer, a row of the files list.
struct FileTransfer {
    QString id;       // "recv-" or "sent-" and a UUID for the transport's rows
    QString fileName; // as stored here (received) or as sent to the phone
    FileKind kind = FileKind::document;
    qint64 byteSize = 0;
    TransferDirection direction = TransferDirection::fromPhone;
    QDateTime receivedAt; // when the file was stored, or when the send finished
    std::optional<QUrl> localURL; // the received file; absent for sent rows

    friend bool operator==(const FileTransfer&, const FileTransfer&) = default;

    // The extension, without the dot, of a downloaded attachment of this MIME
    // type; "dat" for an absent or unknown type.
    static QString fileExtension(const std::optional<QString>& mimeType);

    // "1023 B", "1.5 KB", "3 GB".
    QString sizeText() const;

    // Received rows whose id is not in `seen`: the Files badge.
    static qint64 unseenReceivedCount(const QList<FileTransfer>& transfers, const QSet<QString>& seen);

    // Received rows of `current` that `previous` lacked, stored within
    // `window` of `now` either way, in `current`'s order.
    static QList<FileTransfer> newlyReceived(const QList<FileTransfer>& previous, const QList<FileTransfer>& current,
                                             const QDateTime& now, std::chrono::seconds window);

    static QString receivedText(qint64 count);
    static QString sendFailureText(ShareOutcomeReason reason, qint64 count);

    // The demo phone's rows, newest first, made once on first use with ages
    // counted from the clock's now at that moment.
    static const QList<FileTransfer>& demoTransfers(const Clock& clock);
};

// A new row id: the prefix ("recv-" or "sent-") and an upper-case UUID.
QString newFileRowId(QStringView prefix);
// Puts a finished transfer at the top of the list, dropping the oldest row past the capacity.
void prependFileRow(QList<FileTransfer>& rows, FileTransfer row);

} // namespace nimbrel
