/*
 * Gives demo rows and message parts real files by choosing a generator for their kind and letting
 * DemoFolder write the result. bytesOf() returns an empty function for kinds without a generator,
 * and withSampleFiles() leaves such rows alone. A generator runs only when the folder has no file
 * of that name yet.
 */
#include "transport/DemoSampleFiles.h"

#include "transport/DemoClip.h"
#include "transport/DemoFolder.h"
#include "transport/DemoPhotoPicture.h"

#include <QBuffer>
#include <QFileInfo>

namespace nimbrel {

namespace {

QByteArray picture(const QString& assetName)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Shrinks 1600 by 1200 to 960 by 720.
    demoPhotoPicture(assetName).scaledToWidth(960, Qt::SmoothTransformation).save(&buffer, "PNG");
    return png;
}

std::function<QByteArray()> bytesOf(const FileTransfer& row)
{
    // Each function holds a copy of the row's id, which doubles as the asset name, so it does not
    // depend on the row.
    switch (row.kind) {
    case FileKind::image: return [id = row.id] { return picture(id); };
    case FileKind::video: return [id = row.id] { return demo_clip::film(id); };
    case FileKind::audio: return [] { return demo_clip::chime(); };
    case FileKind::document:
    case FileKind::archive: break;
    }
    return {};
}

} // namespace

QList<FileTransfer> withSampleFiles(QList<FileTransfer> rows, DemoFolder& folder)
{
    for (FileTransfer& row : rows) {
        const std::function<QByteArray()> bytes = bytesOf(row);
        if (row.direction != TransferDirection::fromPhone || !bytes)
            continue;
        // When the file cannot be written, the row keeps its old URL and size. Otherwise the size
        // is read from disk, as the encoded length is known only then.
        if (const std::optional<QString> file = folder.file(row.fileName, bytes)) {
            row.localURL = QUrl::fromLocalFile(*file);
            row.byteSize = QFileInfo(*file).size();
        }
    }
    return rows;
}

std::optional<QUrl> demoPartFile(const DemoPart& part, DemoFolder& folder)
{
    // Whatever is not a video is written as a JPEG photo, whichever image type the part names.
    const std::optional<QString> file = part.mime.startsWith(u"video/")
        ? folder.file(part.id + QStringLiteral(".avi"), [&] { return demo_clip::film(part.assetName); })
        : folder.photoFile(part.assetName, part.id);
    return file ? std::optional(QUrl::fromLocalFile(*file)) : std::nullopt;
}

} // namespace nimbrel
