/*
 * Words, compares and stores the rows of finished transfers. New rows get their id from
 * newFileRowId and enter the list through prependFileRow, which keeps it newest first and within
 * its capacity. The badge count and newlyReceived tell rows apart by id alone, so an id has to
 * stay the same for as long as its row is listed. The text functions pick whole sentences by
 * count, because each has its own singular and plural form.
 */
#include "model/FileTransfer.h"

#include <QCoreApplication>
#include <QHash>
#include <QUuid>

#include <cmath>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace nimbrel {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("FileTransfer", text);
}

} // namespace

QString FileTransfer::fileExtension(const std::optional<QString>& mimeType)
{
    static const QHash<QString, QString> extensions {
        {u"image/jpeg"_s, u"jpg"_s},       {u"image/jpg"_s, u"jpg"_s},        {u"image/png"_s, u"png"_s},
        {u"image/gif"_s, u"gif"_s},        {u"image/heic"_s, u"heic"_s},      {u"image/heif"_s, u"heif"_s},
        {u"image/webp"_s, u"webp"_s},      {u"image/bmp"_s, u"bmp"_s},        {u"image/tiff"_s, u"tiff"_s},
        {u"video/mp4"_s, u"mp4"_s},        {u"video/mpeg4"_s, u"mp4"_s},      {u"video/3gpp"_s, u"3gp"_s},
        {u"video/3gpp2"_s, u"3g2"_s},      {u"video/quicktime"_s, u"mov"_s},  {u"video/webm"_s, u"webm"_s},
        {u"video/x-matroska"_s, u"mkv"_s}, {u"audio/mpeg"_s, u"mp3"_s},       {u"audio/mp3"_s, u"mp3"_s},
        {u"audio/mp4"_s, u"m4a"_s},        {u"audio/m4a"_s, u"m4a"_s},        {u"audio/x-m4a"_s, u"m4a"_s},
        {u"audio/aac"_s, u"aac"_s},        {u"audio/ogg"_s, u"ogg"_s},        {u"audio/wav"_s, u"wav"_s},
        {u"audio/x-wav"_s, u"wav"_s},      {u"audio/flac"_s, u"flac"_s},      {u"text/vcard"_s, u"vcf"_s},
        {u"text/x-vcard"_s, u"vcf"_s},
    };
    // Compared whole: parameters after ";" make the type unknown.
    return mimeType ? extensions.value(mimeType->toLower(), u"dat"_s) : u"dat"_s;
}

QString FileTransfer::sizeText() const
{
    // A negative size is shown as "0 B".
    const qint64 bytes = std::max<qint64>(byteSize, 0);
    if (bytes < 1024)
        return QStringLiteral("%1 B").arg(bytes);
    static const char* const units[] = {"KB", "MB", "GB", "TB"};
    double value = double(bytes) / 1024.0;
    int unit = 0;
    // Stops at TB, the last entry of units, so larger sizes only grow the number. For 2,400,000
    // bytes: 2343.75 KB, then about 2.29 MB, which becomes 23 tenths and reads "2.3 MB".
    while (value >= 1024.0 && unit < 3) {
        value /= 1024.0;
        ++unit;
    }
    // Rounded to a tenth, halves away from zero, without moving to the next unit.
    const qint64 tenths = std::llround(value * 10.0);
    QString text = QString::number(tenths / 10);
    // A zero tenth is left out: 3,221,225,472 bytes give 30 tenths and read "3 GB", not "3.0 GB".
    if (tenths % 10 != 0)
        text += u'.' + QString::number(tenths % 10);
    return text + u' ' + QString::fromLatin1(units[unit]);
}

qint64 FileTransfer::unseenReceivedCount(const QList<FileTransfer>& transfers, const QSet<QString>& seen)
{
    return std::count_if(transfers.begin(), transfers.end(), [&](const FileTransfer& transfer) {
        return transfer.direction == TransferDirection::fromPhone && !seen.contains(transfer.id);
    });
}

// A row has to pass both tests: its id is new and its time is recent. The time test keeps old rows
// from being reported as fresh when `previous` is empty, as with a list seen for the first time.
QList<FileTransfer> FileTransfer::newlyReceived(const QList<FileTransfer>& previous, const QList<FileTransfer>& current,
                                                const QDateTime& now, std::chrono::seconds window)
{
    QSet<QString> known;
    for (const FileTransfer& transfer : previous)
        known.insert(transfer.id);
    // msecsTo below counts milliseconds, so the window is converted to the same unit.
    const qint64 windowMs = std::chrono::milliseconds(window).count();
    QList<FileTransfer> fresh;
    for (const FileTransfer& transfer : current) {
        // The absolute difference also admits a row stamped slightly after `now`; a row exactly
        // `window` away still counts.
        if (transfer.direction == TransferDirection::fromPhone && !known.contains(transfer.id)
            && std::llabs(transfer.receivedAt.msecsTo(now)) <= windowMs)
            fresh.append(transfer);
    }
    return fresh;
}

QString FileTransfer::receivedText(qint64 count)
{
    // Zero and negative counts get the singular text too.
    if (count < 2)
        return tr("Received a file");
    return tr("Received %1 files").arg(count);
}

QString FileTransfer::sendFailureText(ShareOutcomeReason reason, qint64 count)
{
    // There is no default label, so a compiler that checks enum switches can point out a reason
    // added later. The `failed` case leaves the switch for the general texts below it.
    switch (reason) {
    case ShareOutcomeReason::notPaired:
        if (count <= 0)
            return tr("No phone paired.  Nothing sent.");
        if (count == 1)
            return tr("No phone paired.  File not sent.");
        return tr("No phone paired.  %1 files not sent.").arg(count);
    case ShareOutcomeReason::offline:
        // Unlike the unpaired case, a count of zero shares the one-file text here.
        if (count <= 1)
            return tr("Phone offline.  File not sent.");
        return tr("Phone offline.  %1 files not sent.").arg(count);
    case ShareOutcomeReason::busy:
        return tr("Still sending files.  Try again in a moment.");
    case ShareOutcomeReason::failed:
        break;
    }
    if (count <= 0)
        return tr("Nothing to send to your phone.");
    if (count == 1)
        return tr("Couldn't send a file to your phone.");
    return tr("Couldn't send %1 files to your phone.").arg(count);
}

const QList<FileTransfer>& FileTransfer::demoTransfers(const Clock& clock)
{
    // The lambda runs at once, during the first call, so its reference to the clock is not kept.
    // Later calls return the same rows whatever clock they pass, and the ages are not brought up
    // to date.
    static const QList<FileTransfer> rows = [&clock] {
        const QDateTime now = clock.now();
        const auto row = [&](int number, const char* name, FileKind kind, qint64 size, TransferDirection direction,
                             int minutesAgo) {
            return FileTransfer {
                .id = QStringLiteral("demo-file-%1").arg(number),
                .fileName = QString::fromUtf8(name),
                .kind = kind,
                .byteSize = size,
                .direction = direction,
                .receivedAt = now.addSecs(-60 * qint64(minutesAgo)),
            };
        };
        // The minutes have to rise from row to row, since the list is promised newest first and
        // nothing sorts it.
        return QList<FileTransfer> {
            row(1, "Screenshot.png", FileKind::image, 2'400'000, TransferDirection::fromPhone, 2),
            row(2, "Product Roadmap.pdf", FileKind::document, 845'000, TransferDirection::toPhone, 18),
            row(3, "Beach Clip.avi", FileKind::video, 128'500'000, TransferDirection::fromPhone, 63),
            row(4, "Voice Memo.wav", FileKind::audio, 512, TransferDirection::fromPhone, 140),
            row(5, "Diagnostics.zip", FileKind::archive, 3'221'225'472, TransferDirection::toPhone, 400),
            row(6, "Profile Picture.jpg", FileKind::image, 96'000, TransferDirection::toPhone, 1600),
        };
    }();
    return rows;
}

QString newFileRowId(QStringView prefix)
{
    // Only the UUID is put in upper case; the prefix keeps its own, so "recv-" stays as it is.
    return prefix.toString() + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

void prependFileRow(QList<FileTransfer>& rows, FileTransfer row)
{
    rows.prepend(std::move(row));
    // resize cuts from the end, where the oldest rows are: adding to a full list makes 101 rows,
    // and the last one goes.
    if (rows.size() > fileRowCapacity)
        rows.resize(fileRowCapacity);
}

} // namespace nimbrel
