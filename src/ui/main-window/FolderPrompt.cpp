#include "ui/main-window/FolderPrompt.h"

#include "base/ObservedSettings.h"
#include "base/Worker.h"
#include "state/ReceivedFilesDestination.h"
#include "ui/kit/AlertCard.h"
#include "ui/common/Pickers.h"
#include "ui/main-window/RootState.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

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

bool isUsableFolder(const QString& path)
{
    const QFileInfo folder(path);
    return folder.isAbsolute() && folder.isDir() && folder.isWritable();
}

QCoro::Task<> runChoice(QPointer<FolderPrompt> self, RootState& root, Pickers& pickers, Worker& worker,
                        Observable<bool>& failed)
{
    auto findingStart = worker.run<QString>(accountDownloads);
    const QString start = co_await findingStart;
    if (!self)
        co_return;
    std::optional<QString> chosen;
    OneShot<std::optional<QString>> answer;
    pickers.folder(start, [answer](std::optional<QString> path) mutable { answer.deliver(std::move(path)); });
    chosen = co_await answer;
    if (!self)
        co_return;
    if (!chosen) {
        root.showReceivedFolderPrompt.set(false);
        co_return;
    }
    const QString path = *chosen;
    auto checking = worker.run<bool>([path] { return isUsableFolder(path); });
    const bool usable = co_await checking;
    if (!self)
        co_return;
    if (!usable) {
        failed.set(true);
        co_return;
    }
    Settings& settings = root.settings().store();
    settings.setText(ReceivedFilesDestination::folderPathKey, QFileInfo(path).absoluteFilePath());
    settings.setFlag(FolderPrompt::dismissedKey, true);
    failed.set(false);
    root.showReceivedFolderPrompt.set(false);
}
} // namespace

FolderPrompt::FolderPrompt(RootState& root, Pickers& pickers, Worker& worker, QObject* parent)
    : QObject(parent)
    , root_(root)
    , pickers_(pickers)
    , worker_(worker)
{
}

void FolderPrompt::filesReceived(const std::optional<ReceivedFileSignal>& signal)
{
    const Settings& settings = root_.settings().store();
    if (!signal || ReceivedFilesDestination::displayPath(settings) || settings.flag(dismissedKey).value_or(false))
        return;
    choiceFailed.set(false);
    root_.showReceivedFolderPrompt.set(true);
}

void FolderPrompt::notNow()
{
    root_.settings().store().setFlag(dismissedKey, true);
    close();
}

void FolderPrompt::chooseFolder()
{
    // Stored first, so that cancelling the chooser also ends the asking.
    root_.settings().store().setFlag(dismissedKey, true);
    choiceFailed.set(false);
    runChoice(QPointer(this), root_, pickers_, worker_, choiceFailed);
}

void FolderPrompt::close()
{
    choiceFailed.set(false);
    root_.showReceivedFolderPrompt.set(false);
}

QWidget* FolderPrompt::makeCard(Theme& theme)
{
    using Role = Alert::Button::Role;
    return new AlertCard(
        theme, {.title = tr("Where should received files go?"),
                .message = tr("Files your phone shares are kept inside Nimbrel until you pick a folder.  Choose one - "
                              "like your Downloads - to have received files saved straight there from now on."),
                .buttons = {{tr("Choose Folder\u2026"), Role::plain, [this] { chooseFolder(); }},
                            {tr("Not Now"), Role::cancel, [this] { notNow(); }}},
                .warning = [this] {
                    return choiceFailed.get() ? std::optional(tr("Couldn't use that folder")) : std::nullopt;
                }});
}

} // namespace nimbrel
