/*
 * Runs the file or folder picker and passes what was chosen to the hub; a picker that is not set
 * makes the call do nothing.
 */
#include "ui/common/ChooseFilesToSend.h"

#include "hub/ConnectionService.h"
#include "ui/common/Pickers.h"

#include <QPointer>

namespace nimbrel {

void chooseFilesToSend(ConnectionService& hub, Pickers& pickers, SendPick pick)
{
    auto& choose = pick == SendPick::files ? pickers.files : pickers.folderToSend;
    if (!choose)
        return;
    // The answer may come after the hub is gone; the QPointer is null then.
    choose([hub = QPointer(&hub)](QList<QUrl> urls) {
        if (!hub || urls.isEmpty())
            return;
        const auto& progress = hub->state().fileShareProgress.peek();
        if (progress && !progress->isFinished)
            return; // one send at a time
        hub->sendFiles(urls);
    });
}

} // namespace nimbrel
