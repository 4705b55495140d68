/*
 * Builds the status line from the counters, testing the empty batch first, then the running one,
 * then the outcomes of a finished one.
 */
#include "model/FileShareProgress.h"

#include <QCoreApplication>

#include <algorithm>

namespace nimbrel {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("FileShareProgress", text);
}

QString files(qint64 count)
{
    return (count == 1 ? tr("%1 file") : tr("%1 files")).arg(count);
}

} // namespace

QString FileShareProgress::statusText() const
{
    if (total < 1)
        return tr("No files to send");
    if (!isFinished) {
        // The file under way is one past those done: 2 sent and 1 failed of 5 show 4. The cap
        // stops a batch with all 5 counted, but not yet marked finished, from showing 6.
        const qint64 position = std::min(completed + failed + 1, total);
        return tr("Sending %1 (%2 of %3)\u2026")
            .arg(currentFileName.value_or(tr("file")), QString::number(position), QString::number(total));
    }
    if (failed == 0)
        return tr("Sent %1").arg(files(completed));
    if (completed != 0)
        return tr("Sent %1 \u00b7 %2 couldn't be sent").arg(files(completed), QString::number(failed));
    return tr("Couldn't send %1 - try again").arg(files(failed));
}

} // namespace nimbrel
