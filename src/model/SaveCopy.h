#pragma once

#include <QFileDevice>
#include <QString>
#include <QUrl>

#include <optional>

namespace nimbrel {

// Whether two locations name one file: the same path once symbolic links and
// dot segments are resolved, or the same file object (a hard link). Any
// failure to tell answers false.
bool isSameFile(const QUrl& a, const QUrl& b);

// The file system's complaint about the step that failed.
struct SaveCopyError {
    QFileDevice::FileError kind = QFileDevice::UnspecifiedError;
    QString text;

    friend bool operator==(const SaveCopyError&, const SaveCopyError&) = default;
};

// Copies the file at `source` to `destination`, replacing what is there. The
// copy is written beside the destination and renamed over it, so at every
// moment the destination holds the old file or the whole new one, and any
// failure leaves the old file as it was. Copying a file onto itself does
// nothing.
//
// Across a power cut: a copy that replaces a file is synced to the disk
// before the rename, and its folder after it, so once the call returns the
// new file is on the disk, and at any moment before, the old one or the new
// one is. A copy to a new name is not synced, as cp does not sync: a power
// cut soon after it may lose that copy, never another file.
std::optional<SaveCopyError> saveCopy(const QUrl& source, const QUrl& destination);

} // namespace nimbrel
