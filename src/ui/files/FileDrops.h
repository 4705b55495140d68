#pragma once

#include <QList>
#include <QUrl>

#include <optional>

class QMimeData;

namespace nimbrel {

// The files and folders a drop carries, or nothing when it carries anything
// else: a web link whose path names a local file must not pick what is sent.
std::optional<QList<QUrl>> droppedLocalFiles(const QMimeData& data);

} // namespace nimbrel
