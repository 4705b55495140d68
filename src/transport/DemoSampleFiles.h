#pragma once

#include "model/FileTransfer.h"
#include "transport/DemoWorld.h"

#include <QUrl>

#include <optional>

namespace nimbrel {

class DemoFolder;

// The demo phone's received files and MMS parts as real files in its folder,
// so they open, play and save as a phone's do. They encode: call them on a worker.

// The rows, each received one of a kind that can be drawn with its file and
// that file's size; the others as they were.
QList<FileTransfer> withSampleFiles(QList<FileTransfer> rows, DemoFolder& folder);
// The whole part; nothing when it cannot be written.
std::optional<QUrl> demoPartFile(const DemoPart& part, DemoFolder& folder);

} // namespace nimbrel
