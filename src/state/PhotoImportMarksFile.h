#pragma once

#include "model/PhotoImportMark.h"

#include <QString>

#include <optional>

// The per-phone files of what has been imported from each phone's photos.
namespace nimbrel::PhotoImportMarksFile {

// "PhotoImportMarks" in the app's data folder, made when missing.
std::optional<QString> directory(const QString& dataFolder);

void save(const PhotoImportMark& mark, const QString& deviceId, const std::optional<QString>& folder);

// The empty mark when the file is missing or unreadable.
PhotoImportMark load(const QString& deviceId, const std::optional<QString>& folder);

} // namespace nimbrel::PhotoImportMarksFile
