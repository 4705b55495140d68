/*
 * Looks at the disk on a pooled thread and posts the answer to the application object, so one of
 * the two callbacks runs on a later turn of its event loop.
 */
#include "ui/common/ExistingFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QThreadPool>

namespace nimbrel {

void whenFileExists(QObject* context, QString path, std::function<void(const QString&)> found,
                    std::function<void()> missing)
{
    QPointer<QObject> guard(context);
    QThreadPool::globalInstance()->start([guard, path = std::move(path), found = std::move(found),
                                          missing = std::move(missing)] {
        const bool exists = QFileInfo(path).isFile();
        QMetaObject::invokeMethod(QCoreApplication::instance(), [guard, path, exists, found, missing] {
            // Tested in the same turn as the callback, since the context may be destroyed while
            // the disk is read.
            if (!guard)
                return;
            if (exists)
                found(path);
            else
                missing();
        }, Qt::QueuedConnection);
    });
}

} // namespace nimbrel
