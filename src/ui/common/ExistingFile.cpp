#include "ui/common/ExistingFile.h"

#include "base/Worker.h"

#include <QFileInfo>

namespace nimbrel {

QCoro::Task<> whenFileExists(QPointer<QObject> context, Worker& worker, QString path,
                             std::function<void(const QString&)> found, std::function<void()> missing)
{
    auto checking = worker.run<bool>([path] { return QFileInfo(path).isFile(); });
    const bool exists = co_await checking;
    if (!context)
        co_return;
    if (exists)
        found(path);
    else
        missing();
}

} // namespace nimbrel
