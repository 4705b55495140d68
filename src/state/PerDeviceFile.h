#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace nimbrel {

// A device id made safe as a file name: its letters, numbers, "_" and "-"
// (Unicode letters and numbers included), at most 64 characters, or "device"
// when nothing is left.
QString sanitizedFileStem(const QString& deviceId);

// One JSON file per paired phone in a folder of the app's own. An absent
// folder holds nothing: writes do nothing and reads find nothing.
namespace perDeviceFile {

QString path(const QString& folder, const QString& deviceId);

// Whole and atomically; a failure leaves the old file and is not reported.
void write(const std::optional<QString>& folder, const QString& deviceId, const QByteArray& content);

std::optional<QByteArray> read(const std::optional<QString>& folder, const QString& deviceId);

// A missing file, or a failure, is not reported.
void remove(const std::optional<QString>& folder, const QString& deviceId);

} // namespace perDeviceFile

} // namespace nimbrel
