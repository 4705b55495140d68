#include "ui/common/ReceivedFolderChoice.h"

#include "base/Settings.h"
#include "base/Worker.h"
#include "state/ReceivedFilesDestination.h"
#include "ui/common/Pickers.h"

#include <QDir>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

namespace nimbrel {

namespace {

// Downloads in the home folder that the account database names, not the
// process's notion of home, which a sandbox may have moved.
QString accountDownloads()
{
    const passwd* entry = ::getpwuid(::getuid());
    if (entry == nullptr || entry->pw_dir == nullptr)
        return QString();
    return QDir(QString::fromLocal8Bit(entry->pw_dir)).filePath(QStringLiteral("Downloads"));
}

} // namespace

bool isUsableReceivedFolder(const QString& path)
{
    const QFileInfo folder(path);
    return folder.isAbsolute() && folder.isDir() && folder.isWritable();
}

QCoro::Task<ReceivedFolderChoice> chooseReceivedFolder(Pickers& pickers, Worker& worker)
{
    // Each task is held before it is awaited: a temporary awaited in place is
    // destroyed too early by this compiler.
    auto findingStart = worker.run<QString>(accountDownloads);
    const QString start = co_await findingStart;
    OneShot<std::optional<QString>> answer;
    pickers.folder(start, [answer](std::optional<QString> path) mutable { answer.deliver(std::move(path)); });
    const std::optional<QString> chosen = co_await answer;
    if (!chosen) {
        ReceivedFolderChoice cancelled;
        co_return cancelled;
    }
    const QString path = *chosen;
    auto checking = worker.run<bool>([path] { return isUsableReceivedFolder(path); });
    const bool usable = co_await checking;
    ReceivedFolderChoice choice;
    choice.outcome = usable ? ReceivedFolderChoice::Outcome::chosen : ReceivedFolderChoice::Outcome::unusable;
    if (usable)
        choice.path = QFileInfo(path).absoluteFilePath();
    co_return choice;
}

void storeReceivedFolder(Settings& settings, const QString& path)
{
    settings.setText(ReceivedFilesDestination::folderPathKey, path);
    settings.setFlag(receivedFolderPromptDismissedKey, true);
}

} // namespace nimbrel
