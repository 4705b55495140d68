/*
 * Decides when the question about received files appears and carries its answer into the settings.
 * `filesReceived` opens it through the root state's flag, and the card's buttons lead to `notNow`
 * or `chooseFolder`, which both store the dismissed flag. The choice itself runs as a coroutine
 * that closes the prompt, or keeps it up with `choiceFailed` set.
 */
#include "ui/main-window/FolderPrompt.h"

#include "base/ObservedSettings.h"
#include "base/Worker.h"
#include "state/ReceivedFilesDestination.h"
#include "ui/kit/AlertCard.h"
#include "ui/common/Pickers.h"
#include "ui/common/ReceivedFolderChoice.h"
#include "ui/main-window/RootState.h"

#include <QPointer>

namespace nimbrel {

namespace {
QCoro::Task<> runChoice(QPointer<FolderPrompt> self, RootState& root, Pickers& pickers, Worker& worker,
                        Observable<bool>& failed)
{
    // The prompt may be destroyed during this wait. `failed` is its member, so `self` must be
    // checked before anything else is touched; a choice made after that is dropped.
    const ReceivedFolderChoice choice = co_await chooseReceivedFolder(pickers, worker);
    if (!self)
        co_return;
    using Outcome = ReceivedFolderChoice::Outcome;
    if (choice.outcome == Outcome::cancelled) {
        root.showReceivedFolderPrompt.set(false);
        co_return;
    }
    if (choice.outcome == Outcome::unusable) {
        failed.set(true);
        co_return;
    }
    storeReceivedFolder(root.settings().store(), choice.path);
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
    // A flag that was never written counts as not dismissed. After a failed choice the flag is
    // already set, so another file leaves the warning standing.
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
    // The task is not kept: it starts at once and runs on by itself after the first wait.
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
    // Made without a parent, so the caller takes it over. Its closures hold `this`, so the prompt
    // must outlive the card.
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
