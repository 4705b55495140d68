#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace nimbrel {

// Runs `found` with the path when a regular file is there, else `missing`,
// on `context`'s thread. The look waits on the disk, so it runs on a pooled
// thread, never behind a long copy on the worker. Nothing runs once
// `context` is gone.
void whenFileExists(QObject* context, QString path, std::function<void(const QString& path)> found,
                    std::function<void()> missing);

} // namespace nimbrel
