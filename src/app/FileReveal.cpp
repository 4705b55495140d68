/*
 * Asks the desktop's file manager over D-Bus to select the given local files, and runs openFolder
 * only if that call comes back as an error. The function returns at once: a watcher on the heap
 * keeps the callback and the folder until the reply arrives.
 */
#include "app/FileReveal.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QStringList>

namespace nimbrel {

void revealInFileManager(const QDBusConnection& bus, const QList<QUrl>& files,
                         std::function<void(const QUrl& folder)> openFolder)
{
    QStringList uris;
    for (const QUrl& file : files) {
        if (file.isLocalFile())
            uris.append(QString::fromUtf8(file.toEncoded()));
    }
    // Without a local file no call is made and openFolder does not run.
    if (uris.isEmpty())
        return;
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(files.first().toLocalFile()).absolutePath());
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << uris << QString();
    // Activation may start a file manager; the bus refuses when none is installed.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [openFolder = std::move(openFolder), folder](QDBusPendingCallWatcher* done) {
        // Deferred, because the watcher is still emitting finished here.
        done->deleteLater();
        if (QDBusPendingReply<>(*done).isError())
            openFolder(folder);
    });
}

} // namespace nimbrel
