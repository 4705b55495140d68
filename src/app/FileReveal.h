#pragma once

#include <QDBusConnection>
#include <QList>
#include <QUrl>

#include <functional>

namespace nimbrel {

// Shows local files selected in the desktop's file manager through
// org.freedesktop.FileManager1; where nothing answers on the bus, the
// folder of the first is opened instead. Never waits for the answer.
void revealInFileManager(const QDBusConnection& bus, const QList<QUrl>& files,
                         std::function<void(const QUrl& folder)> openFolder);

} // namespace nimbrel
