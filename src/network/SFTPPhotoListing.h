#pragma once

#include "model/PhotoItem.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct sftp_attributes_struct;

namespace nimbrel {

// One entry of a listed folder on the phone, as its attributes describe it.
struct SFTPDirEntry {
    QString name;
    qint64 byteSize = 0;                 // 0 when the server gave no size
    std::optional<QDateTime> modifiedAt; // absent when the server gave no times
    bool isDirectory = false;
    bool isSymlink = false;

    friend bool operator==(const SFTPDirEntry&, const SFTPDirEntry&) = default;
};

// A listed photo or video and where it is on the phone.
struct MappedPhoto {
    PhotoItem item;
    QString remotePath;

    friend bool operator==(const MappedPhoto&, const MappedPhoto&) = default;
};

// Which folders hold the camera's photos, and what a listing of one of them
// offers; pure rules, callable on any thread.
namespace SFTPPhotoListing {

// One entry as the server's attributes give it; a size or time it did not
// send stays absent, a size beyond the range saturates.
SFTPDirEntry dirEntry(const sftp_attributes_struct& attributes);

// The folders to try, in order, each once and normalised: the photos root,
// then every root's DCIM/Camera and DCIM, then the roots themselves; only
// paths inside the roots count.
QStringList candidateFolders(const std::optional<QString>& photosRoot, const QStringList& roots);

// The photos and videos directly in `folder`, newest first (ties: greater id
// first). Links, folders, names that could leave the folder and other kinds
// of file are skipped; an entry without a time is dated `now`.
QList<MappedPhoto> mapEntries(const QList<SFTPDirEntry>& entries, const QString& folder, const QStringList& roots,
                              const QDateTime& now);

// "sftp-" and the first 24 hex digits of the path's SHA-256: stable for a
// file across sessions, new when it moves.
QString photoId(const QString& remotePath);

} // namespace SFTPPhotoListing

} // namespace nimbrel
