#pragma once

#include "model/PhotoImportMark.h"

namespace nimbrel {

// The figures behind the photos pane's import button and its confirmation.
struct PhotoImportSummary {
    qint64 count = 0;      // items an import would copy now
    qint64 totalBytes = 0; // their sizes added up
    bool isFirstImport = false;

    friend bool operator==(const PhotoImportSummary&, const PhotoImportSummary&) = default;

    static PhotoImportSummary of(const QList<PhotoItem>& items, const PhotoImportMark& mark);
};

} // namespace nimbrel
