#pragma once

#include <QString>

#include <optional>

namespace nimbrel {

// The progress of one batch of files sent to the phone.
struct FileShareProgress {
    qint64 total = 0; // files in the batch, folders expanded
    qint64 completed = 0;
    qint64 failed = 0;
    std::optional<QString> currentFileName; // absent before the first file
    bool isFinished = false;

    friend bool operator==(const FileShareProgress&, const FileShareProgress&) = default;

    // The line under the Files pane during and after the batch.
    QString statusText() const;
};

} // namespace nimbrel
