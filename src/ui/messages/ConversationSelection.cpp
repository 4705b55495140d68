/*
 * Works out select mode's sets and wording from the values passed in and keeps no state. The set
 * functions return new values and leave their arguments alone; afterSelectAll() lets
 * allVisibleSelected() decide whether it adds or removes.
 */
#include "ui/messages/ConversationSelection.h"

#include <QCoreApplication>

#include <algorithm>

namespace nimbrel::conversation_selection {

namespace {
QString tr(const char* text)
{
    // The texts here are looked up in this context, so their translations must be filed under it.
    return QCoreApplication::translate("MessagesPane", text);
}

QString conversations(qsizetype count)
{
    return QString::number(count) + (count == 1 ? tr(" conversation") : tr(" conversations"));
}
} // namespace

bool allVisibleSelected(const QList<MessageThread>& shown, const QSet<QString>& selected)
{
    // all_of() is true for no elements, so an empty list would otherwise count as fully selected.
    if (shown.isEmpty() || selected.isEmpty())
        return false;
    return std::all_of(shown.begin(), shown.end(), [&](const MessageThread& thread) { return selected.contains(thread.id); });
}

QSet<QString> afterSelectAll(const QList<MessageThread>& shown, const QSet<QString>& selected)
{
    QSet<QString> after = selected;
    // Settled once, before the loop changes anything. With A and B shown, {A, C} becomes {A, B,
    // C}, and a second call gives {C}.
    const bool removing = allVisibleSelected(shown, selected);
    for (const MessageThread& thread : shown) {
        if (removing)
            after.remove(thread.id);
        else
            after.insert(thread.id);
    }
    return after;
}

QList<QString> deletable(const QList<MessageThread>& shown, const QSet<QString>& selected)
{
    QList<QString> ids;
    for (const MessageThread& thread : shown) {
        if (selected.contains(thread.id))
            ids.append(thread.id);
    }
    return ids;
}

QSet<QString> pruned(const QSet<QString>& selected, const QList<MessageThread>& threads)
{
    // Built from the threads still there, so an id without a thread drops out.
    QSet<QString> present;
    for (const MessageThread& thread : threads) {
        if (selected.contains(thread.id))
            present.insert(thread.id);
    }
    return present;
}

QString headerTitle(qsizetype selected)
{
    return selected == 0 ? tr("Select") : QString::number(selected) + tr(" Selected");
}

QString deleteButtonTitle(qsizetype deletable)
{
    // 3 gives "Delete (3)"; 0 gives the bare word.
    return deletable == 0 ? tr("Delete") : tr("Delete (") + QString::number(deletable) + u')';
}

QString confirmationTitle(qsizetype deletable)
{
    return tr("Delete ") + conversations(deletable) + u'?';
}

QString confirmationButton(qsizetype deletable)
{
    return tr("Delete ") + QString::number(deletable) + tr(" from Nimbrel");
}

QString confirmationMessage()
{
    return tr("Removes them from Nimbrel on this computer only - your phone is untouched.  Any of them comes back "
              "if a new message arrives, or restore them all in Settings \u203a General.");
}

QString bulkToastText(qsizetype deleted)
{
    return tr("Deleted ") + conversations(deleted);
}

QString singleToastText(const QString& name)
{
    return tr("Deleted \u201c") + name + u'\u201d';
}

} // namespace nimbrel::conversation_selection
