#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>

namespace nimbrel {

class Worker;

// Runs `found` with the path when a regular file is there, else `missing`;
// the look waits on the disk, so it runs on the worker. Nothing runs once
// `context` is gone.
QCoro::Task<> whenFileExists(QPointer<QObject> context, Worker& worker, QString path,
                             std::function<void(const QString& path)> found, std::function<void()> missing);

} // namespace nimbrel
