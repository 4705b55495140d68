/*
 * Turns an import's counters and flags into one line of text. The cases are tested in a fixed
 * order: nothing selected, still running, cancelled, and last a finished run, worded by how many
 * items failed.
 */
#include "model/PhotoImportProgress.h"

#include <QCoreApplication>

#include <algorithm>

namespace nimbrel {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("PhotoImportProgress", text);
}

QString items(qint64 count)
{
    return (count == 1 ? tr("%1 item") : tr("%1 items")).arg(count);
}

} // namespace

QString PhotoImportProgress::statusText() const
{
    if (total < 1)
        return tr("Nothing new to import");
    if (!isFinished) {
        // The item in hand comes after those already counted. The cap matters once all are
        // counted: 3 imported and 1 failed of 4 reads "4 of 4", not "5 of 4".
        const qint64 position = std::min(imported + failed + 1, total);
        return tr("Importing %1 (%2 of %3)\u2026")
            .arg(currentFileName.value_or(tr("item")), QString::number(position), QString::number(total));
    }
    if (wasCancelled)
        return tr("Stopped - imported %1 of %2").arg(imported).arg(total);
    if (failed == 0)
        return tr("Imported %1").arg(items(imported));
    if (imported != 0)
        return tr("Imported %1 \u00b7 %2 couldn't be imported").arg(items(imported), QString::number(failed));
    return tr("Couldn't import %1 - try again").arg(items(failed));
}

} // namespace nimbrel
