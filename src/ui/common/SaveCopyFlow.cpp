/*
 * Saves a copy of a file in three steps: ask for a place, copy on the worker, tell the result.
 * SaveCopyFlow::run opens the dialog and returns; the dialog's callback starts copyAndTell, which
 * awaits saveCopyTo and turns its outcome into silence, the caller's own callback or a sheet over
 * the host.
 */
#include "ui/common/SaveCopyFlow.h"

#include "base/Worker.h"
#include "model/SaveCopy.h"
#include "protocol/IncomingFileShare.h"
#include "ui/common/Pickers.h"
#include "ui/common/ShellRequests.h"
#include "ui/kit/AlertCard.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace nimbrel {

namespace {
QString tr(const char* text)
{
    return QCoreApplication::translate("SaveCopyFlow", text);
}

// Parameters are taken by value because the coroutine runs on after its caller has returned; the
// objects `flow` refers to must outlive the copy.
QCoro::Task<> copyAndTell(SaveCopyFlow flow, QPointer<QWidget> host, SaveCopyFlow::Request request, QUrl chosen)
{
    auto copying = flow.worker.run<SaveCopyResult>([source = request.source, chosen] {
        return saveCopyTo(source, chosen);
    });
    const SaveCopyResult result = co_await copying;
    // A host destroyed during the copy only silences the report; the copy itself has been tried by
    // now.
    if (!host)
        co_return;
    switch (result.outcome) {
    case SaveCopyOutcome::copied:
        co_return;
    case SaveCopyOutcome::sourceGone:
        // Without a callback, a missing source gets the same sheet as a failed copy, with the text
        // from saveCopyTo.
        if (request.sourceGone) {
            request.sourceGone();
            co_return;
        }
        break;
    case SaveCopyOutcome::sameFile: {
        // The button may be clicked after this coroutine and its `flow` are gone, so the action
        // refers to the ShellRequests object itself.
        ShellRequests& shell = flow.shell;
        presentAlert(flow.theme, host, {.title = tr("It’s already here"),
                                        .message = alreadyHereMessage(chosen),
                                        .buttons = {{.title = tr("Show in the file manager"),
                                                     .action = [&shell, chosen] { shell.revealFiles({chosen}); }},
                                                    {.title = tr("OK"), .role = Alert::Button::Role::cancel}}});
        co_return;
    }
    case SaveCopyOutcome::failed:
        break;
    }
    presentAlert(flow.theme, host, {.title = request.failureTitle,
                                    .message = result.errorText,
                                    .buttons = {{.title = tr("OK"), .role = Alert::Button::Role::cancel}}});
}
} // namespace

SaveCopyResult saveCopyTo(const QUrl& source, const QUrl& destination)
{
    // Tested first, so that a missing source is told apart from a copy that failed.
    if (!QFileInfo::exists(source.toLocalFile()))
        return {SaveCopyOutcome::sourceGone, tr("The file doesn’t exist.")};
    if (isSameFile(source, destination))
        return {SaveCopyOutcome::sameFile, {}};
    if (const std::optional<SaveCopyError> error = saveCopy(source, destination))
        return {SaveCopyOutcome::failed, error->text};
    return {};
}

QString alreadyHereMessage(const QUrl& chosen)
{
    return tr("“%1” is the same file you’re viewing and it already lives in this folder, so there’s nothing new to "
              "copy.  To keep a second copy, save it under a different name or into a different folder.")
        .arg(chosen.fileName());
}

void SaveCopyFlow::run(QWidget* host, Request request) const
{
    if (!pickers.saveFile)
        return;
    const QString suggested = IncomingFileShare::safeFileName(request.suggestedName);
    // The answer may come after run has returned, so the callback holds its own copy of the flow.
    // A cancelled dialog gives no URL and starts nothing.
    pickers.saveFile(suggested, [flow = *this, host = QPointer(host), request = std::move(request)](
                                    std::optional<QUrl> chosen) {
        if (chosen && host)
            copyAndTell(flow, host, request, *chosen);
    });
}

} // namespace nimbrel
