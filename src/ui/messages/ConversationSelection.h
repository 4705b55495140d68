#pragma once

#include "model/MessageThread.h"

#include <QList>
#include <QSet>
#include <QString>

// Select mode's rules. The selection may hold threads that the search hides;
// only the selected threads that the list shows are deleted, and that same
// count is what Delete and its confirmation name.
namespace nimbrel::conversation_selection {

bool allVisibleSelected(const QList<MessageThread>& shown, const QSet<QString>& selected);
// Select All adds every shown thread, Deselect All removes them; the rest stays.
QSet<QString> afterSelectAll(const QList<MessageThread>& shown, const QSet<QString>& selected);
// The selected threads that the list shows, in its order.
QList<QString> deletable(const QList<MessageThread>& shown, const QSet<QString>& selected);
// Threads gone from the phone's list leave the selection.
QSet<QString> pruned(const QSet<QString>& selected, const QList<MessageThread>& threads);

QString headerTitle(qsizetype selected);
QString deleteButtonTitle(qsizetype deletable);
QString confirmationTitle(qsizetype deletable);
QString confirmationButton(qsizetype deletable);
QString confirmationMessage();
QString bulkToastText(qsizetype deleted);
QString singleToastText(const QString& name);

} // namespace nimbrel::conversation_selection
