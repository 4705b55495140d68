#pragma once

#include <QString>

#include <optional>

namespace nimbrel {

// The progress of one photo import.
struct PhotoImportProgress {
    qint64 total = 0; // items selected for this import
    qint64 imported = 0;
    qint64 failed = 0;
    std::optional<QString> currentFileName; // absent before the first item
    bool isFinished = false;
    bool wasCancelled = false; // the user stopped it before its end

    friend bool operator==(const PhotoImportProgress&, const PhotoImportProgress&) = default;

    // The photos pane's line during and after the import.
    QString statusText() const;
};

} // namespace nimbrel
