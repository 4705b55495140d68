/*
 * Builds the contacts pane as a small pipeline. One binding sorts the phone's directory into a
 * list and an index from id to position, a second filters that list by the search text, and the
 * rows are keyed by the ids of the matches. The results live in a Local shared by every copy of
 * Pane, which also carries the actions for refreshing, copying and messaging. The directory
 * binding has to run before the content is built, because the content reads the list without a
 * null check.
 */
#include "ui/panes/ContactsPane.h"

#include "hub/ConnectionService.h"
#include "state/ContactListEntries.h"
#include "ui/common/ContactsNotice.h"
#include "ui/common/PaneParts.h"
#include "ui/kit/ConsoleAvatar.h"
#include "ui/kit/ConsoleBlocks.h"
#include "ui/kit/ConsolePane.h"
#include "ui/kit/Theme.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMenu>

namespace nimbrel {

namespace {

using namespace layout;
using namespace std::chrono_literals;

QString tr(const char* text)
{
    return QCoreApplication::translate("ContactsPane", text);
}

// What the pane holds of its own while it is on screen.
struct Local {
    Observable<QString> search;
    // One mark for the whole pane, so copying a second number takes it off the first.
    Observable<std::optional<QString>> copiedNumber;
    ClockTimerHandle copiedWait;
    // The directory's rows, sorted once per directory, and where each id sits.
    Observable<std::shared_ptr<const ContactList>> list;
    // Not observable, so a change here wakes nobody. It must always be replaced together with the
    // list, and before it.
    QHash<QString, qsizetype> positions;
    // The rows that fit the search, as positions in the list.
    Observable<QList<qsizetype>> matches;
};

// Captured by value in the closures; the copies share one Local, while the context, hub and state
// are references that must outlive them.
struct Pane {
    const PaneContext& context;
    ConnectionService& hub;
    const HubState& state;
    std::shared_ptr<Local> local;
    QObject* owner = nullptr; // the copied mark's wait ends with it

    bool isReachable() const { return state.isReachable.get(); }
    bool isAsking() const { return state.isAskingForContacts.get(); }
    bool isCopied(const QString& number) const { return local->copiedNumber.get() == number; }
    const ContactListEntry* entry(const QString& id) const
    {
        const auto at = local->positions.constFind(id);
        // The pointer leads into the current list and lasts only as long as that list does; copy
        // the entry to keep it. An unknown id gives null.
        return at == local->positions.constEnd() ? nullptr : &local->list.peek()->entries()[*at];
    }
    void refresh() const { contacts_notice::askAgain(hub); }
    // Through the hub, so that a copy never goes on to the phone; marked only when it took.
    void copyNumber(const QString& number) const
    {
        if (!hub.writeStringToPasteboard(number))
            return;
        local->copiedNumber.set(number);
        // The timer holds Local weakly, so a pending wait neither keeps it alive nor touches it
        // after the pane is gone.
        std::weak_ptr<Local> held = local;
        // Each copy stores a new wait over the old one, so the handle belongs to the latest copy,
        // and the mark goes 1.5 seconds after it.
        local->copiedWait = hub.clock().schedule(1500ms, owner, [held] {
            if (auto local = held.lock())
                local->copiedNumber.set(std::nullopt);
        });
    }
    void message(const QString& number) const
    {
        // The context may come without a way to write messages; the action then does nothing.
        if (context.messageNumber)
            context.messageNumber(number);
    }
};

// The directory the pane lists: the demo phone's samples until it has shared its own.
const ContactDirectory& shownDirectory(const ConnectionService& hub)
{
    // The hub's directory is read first in every case, so a binding that calls this depends on it
    // even while the samples are shown, and switches over once real contacts arrive.
    const ContactDirectory& directory = hub.state().contacts.get();
    return hub.isDemoTransport() && directory.isEmpty() ? ContactDirectory::demo() : directory;
}

// Sorts once for each directory, and filters again for each search.
void followDirectoryAndSearch(QObject* owner, const Pane& pane)
{
    // Two bindings rather than one, so that typing in the search box runs only the cheaper second
    // step and the sort is left alone.
    bind(owner, [pane] {
        auto list = std::make_shared<const ContactList>(shownDirectory(pane.hub));
        QHash<QString, qsizetype> positions;
        for (qsizetype i = 0; i < list->entries().size(); ++i)
            positions.insert(list->entries()[i].id, i);
        Untracked untracked;
        // The index goes in before the list. Setting the list wakes its readers, and a row built
        // then looks its id up here; with the old index it would find the wrong entry or none.
        pane.local->positions = std::move(positions);
        pane.local->list.set(std::move(list));
    });
    bind(owner, [pane] {
        const auto& list = pane.local->list.get();
        // Before there is a list, nothing matches. Matches are positions, which mean something
        // only for the list they were computed from, so a new list runs the filter again even when
        // the search is unchanged.
        QList<qsizetype> matches = list ? list->matching(pane.local->search.get()) : QList<qsizetype> {};
        Untracked untracked;
        pane.local->matches.set(std::move(matches));
    });
}

Item refreshButton(const Pane& pane)
{
    return iconButton({.symbol = QStringLiteral("arrow.clockwise"), .points = 10}, tr("Refresh contacts"),
                      [pane] { pane.refresh(); })
        .follow([pane](IconButton* button) {
            // Needs the phone in reach and no request already running. The tooltip tells of a
            // running request; when the phone is offline it keeps its usual text.
            const bool enabled = pane.isReachable() && !pane.isAsking();
            button->setFace({.symbol = QStringLiteral("arrow.clockwise"), .points = 10,
                             .role = enabled ? ColourRole::accent : ColourRole::muted},
                            tr("Refresh contacts"));
            button->setEnabled(enabled);
            button->setToolTip(pane.isAsking() ? tr("Asking your phone for its contacts…")
                                               : tr("Ask your phone for its contacts again"));
        });
}

Item noContactsState(const Pane& pane)
{
    // Three values compared together, so a change in any of them makes the empty state again with
    // a fitting text and button title.
    struct Facts {
        bool unanswered, reachable, asking;
        bool operator==(const Facts&) const = default;
    };
    return remade<Facts>(
        [pane] { return Facts {pane.state.contactsUnanswered.get(), pane.isReachable(), pane.isAsking()}; },
        [pane](const Facts& facts) -> Item {
            EmptyStateContent content {.symbol = QStringLiteral("person.crop.circle.badge.questionmark")};
            if (facts.unanswered) {
                content.title = tr("Contacts Not Shared");
                content.message = contacts_notice::notSharedMessage();
            } else {
                content.title = tr("No Contacts Yet");
                content.message = tr("Your phone's contacts with a phone number appear here once it shares them.");
            }
            // Out of reach, the action and its title are left unset, as there is no phone to ask.
            if (facts.reachable) {
                content.actionTitle = contacts_notice::askTitle(facts.asking);
                content.action = [pane] { pane.refresh(); };
            }
            return emptyState(content);
        });
}

// A number and its two buttons, cells of the contact's grid.
std::vector<Item> numberLine(const Pane& pane, const ContactListEntry& entry, const QString& number)
{
    // The cells form one grid row: number, message, copy, spacer. Each number gives the same four
    // in the same order, which is what lines the buttons up under each other.
    std::vector<Item> cells;
    cells.push_back(selectableText(number, {10, QFont::Normal}, ColourRole::secondary, false)
                        .margins({0, 0, 6, 0})
                        .align(Qt::AlignVCenter));
    cells.push_back(iconButton({.symbol = QStringLiteral("message"), .points = 10, .box = {18, 18}}, tr("Message %1 at %2").arg(entry.name, number),
                          [pane, number] { pane.message(number); })
                   .follow([pane, name = tr("Message %1 at %2").arg(entry.name, number)](IconButton* button) {
                       // Reachability is read inside follow, so the button's colour, enabled state
                       // and tooltip change together when the phone comes or goes, without
                       // remaking the row.
                       const bool reachable = pane.isReachable();
                       button->setFace({.symbol = QStringLiteral("message"), .points = 10,
                                        .role = reachable ? ColourRole::accent : ColourRole::muted, .box = {18, 18}},
                                       name);
                       button->setEnabled(reachable);
                       button->setToolTip(reachable ? tr("Send a text to this number") : tr("Your phone is offline"));
                   }));
    cells.push_back(iconButton({.symbol = QStringLiteral("doc.on.doc"), .points = 10, .box = {16, 18}},
                          tr("Copy %1").arg(number), [pane, number] { pane.copyNumber(number); })
                   .follow([pane, number](IconButton* button) {
                       // Compared by the number's text and not by contact, so a number listed
                       // under two contacts shows the check mark on both.
                       const bool copied = pane.isCopied(number);
                       button->setFace({.symbol = copied ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc"),
                                        .points = 10,
                                        .role = copied ? ColourRole::accent : ColourRole::secondary,
                                        .box = {16, 18}},
                                       tr("Copy %1").arg(number));
                       button->setToolTip(copied ? tr("Copied") : tr("Copy this number"));
                   }));
    cells.push_back(spacer());
    return cells;
}

// Message and Copy for each number, from a secondary click anywhere on the row.
void offerMenu(QWidget* row, const Pane& pane, const ContactListEntry& entry)
{
    row->setContextMenuPolicy(Qt::CustomContextMenu);
    // The numbers are copied into the handler, since the entry belongs to a list that may be
    // replaced before the click.
    QObject::connect(row, &QWidget::customContextMenuRequested, row, [row, pane, numbers = entry.numbers](QPoint at) {
        auto* menu = new QMenu(row);
        // popup() returns at once, so the menu can't live on the stack. It deletes itself on
        // closing, and the row as its parent deletes it if the row goes first.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (const QString& number : numbers) {
            // Qt reads a single ampersand in a menu text as the mark of a shortcut letter, so
            // those in a number are made literal.
            QAction* message = menu->addAction(withLiteralAmpersands(tr("Message %1").arg(number)));
            // Read once, as the menu opens; an open menu doesn't follow later changes. Copying
            // needs no phone and stays enabled.
            message->setEnabled(pane.state.isReachable.peek());
            // The row is the connection's context object, so the action can't run once the row is
            // destroyed.
            QObject::connect(message, &QAction::triggered, row, [pane, number] { pane.message(number); });
            QAction* copy = menu->addAction(withLiteralAmpersands(tr("Copy %1").arg(number)));
            QObject::connect(copy, &QAction::triggered, row, [pane, number] { pane.copyNumber(number); });
        }
        // The signal gives a point within the row, while popup() expects one on the screen.
        menu->popup(row->mapToGlobal(at));
    });
}

Item contactRow(const Pane& pane, const ContactListEntry& entry)
{
    Theme& theme = pane.context.theme;
    // The buttons sit just after the contact's widest number, in line for
    // each of its numbers, at every width; the spare room lies beyond them.
    std::vector<std::vector<Item>> numbers;
    for (const QString& number : entry.numbers)
        numbers.push_back(numberLine(pane, entry, number));
    // Holds one picture or none; an entry without an avatar still goes through withPicture with an
    // empty list.
    QList<QByteArray> photos;
    if (entry.avatar)
        photos.append(*entry.avatar);
    return holder(row({.spacing = 10, .horizontal = 12, .vertical = 8},
                      panes::withPicture(pane.context.images, photos, 30,
                                         [&theme, name = entry.name](const QImage& photo) {
                                             // The avatar is given its colour when made, so a
                                             // change between light and dark has to make it again.
                                             // The value itself isn't used; it only sets off the
                                             // remake.
                                             return remade<bool>([&theme] { return theme.isDark(); },
                                                                 [&theme, name, photo](const bool&) {
                                                                     return Item(avatar(name, photo, 30,
                                                                                        theme.palette().secondaryText()));
                                                                 });
                                         })
                          .align(Qt::AlignTop),
                      column({.spacing = 3},
                             text(entry.name, {11, QFont::Medium}),
                             grid({.horizontalSpacing = 10, .verticalSpacing = 3}, std::move(numbers)))
                          .stretch(1)))
        .modify([pane, entry](QWidget* row) { offerMenu(row, pane, entry); });
}

QString countLine(const Pane& pane)
{
    const QLocale locale;
    const qsizetype all = pane.local->list.get()->entries().size();
    // A search of spaces alone counts as no search. With 120 contacts and three matches the line
    // reads "3 of 120 contacts", and without a search "120 contacts".
    if (!pane.local->search.get().trimmed().isEmpty())
        return tr("%1 of %2 contacts").arg(locale.toString(pane.local->matches.get().size()), locale.toString(all));
    return all == 1 ? tr("%1 contact").arg(locale.toString(1)) : tr("%1 contacts").arg(locale.toString(all));
}

// Starts with a control character to keep it apart from contact ids, which share the same key
// list.
const QString footKey = QStringLiteral("\x01foot");

Item listFoot(const Pane& pane)
{
    Item count = text(QString(), {9, QFont::Normal}, ColourRole::muted).text([pane] { return countLine(pane); });
    // A static render keeps the count but leaves out the offline note.
    if (pane.context.staticRender)
        return column({.spacing = 4, .horizontal = 12, .top = 10, .bottom = 6}, std::move(count));
    return column({.spacing = 4, .horizontal = 12, .top = 10, .bottom = 6}, std::move(count),
                  holder(panes::note(QStringLiteral("wifi.slash"), tr("Phone offline - showing the contacts it last shared."),
                                     9, ColourRole::muted))
                      .visible([pane] { return !pane.isReachable(); }));
}

Item matchList(const Pane& pane)
{
    return panes::paneList(
        pane.context.theme,
        [pane] {
            QList<QString> keys;
            const auto& list = pane.local->list.get();
            // Both the list and the matches are read here, so either one changing gives new keys.
            // The foot is added last and stays below whatever matches.
            for (qsizetype i : pane.local->matches.get())
                keys.append(list->entries()[i].id);
            keys.append(footKey);
            return keys;
        },
        [pane](const QString& key) -> Item {
            if (key == footKey)
                return listFoot(pane);
            // A key can outlive its contact when the directory is replaced; the row is then an
            // empty gap.
            const ContactListEntry* entry = pane.entry(key);
            if (!entry)
                return gap(0);
            return panes::dividedRow(contactRow(pane, *entry), [pane, key] {
                const auto& matches = pane.local->matches.get();
                // The last row is the last match and not the last contact, so the answer moves as
                // the search narrows.
                return matches.isEmpty() || pane.local->list.get()->entries()[matches.last()].id == key;
            });
        });
}

Item listColumn(const Pane& pane)
{
    Item field = pane.context.staticRender
        ? Item(fieldBox(FieldFace {.style = style::caption, .radius = 8, .padding = {10, 6, 10, 6}}, 6,
                        {symbol(QStringLiteral("magnifyingglass"), 10, ColourRole::secondary),
                         text(tr("Search Contacts"), style::caption, ColourRole::muted).stretch(1)}))
        : Item(textField(tr("Search Contacts"), tr("Search Contacts"),
                         {.style = style::caption,
                          .radius = 8,
                          .padding = {10, 6, 10, 6},
                          .leadingSymbol = QStringLiteral("magnifyingglass"),
                          .clearButton = tr("Clear search")})
                   .draft([pane] { return pane.local->search.get(); },
                          [pane](const QString& typed) { pane.local->search.set(typed); }));
    return column({},
                  column({.horizontal = 14, .top = 10, .bottom = 4}, std::move(field)),
                  contacts_notice::band(pane.context.theme, pane.hub),
                  remade<std::optional<QString>>(
                      [pane]() -> std::optional<QString> {
                          // While something matches, this is empty whatever the search says, so
                          // typing from "an" to "ann" keeps the same list and only changes its
                          // keys. Once nothing matches, the search text itself is the value, and
                          // each further letter remakes the message that quotes it.
                          if (!pane.local->matches.get().isEmpty())
                              return std::nullopt;
                          return pane.local->search.get();
                      },
                      [pane](const std::optional<QString>& unmatched) -> Item {
                          if (!unmatched)
                              return matchList(pane);
                          return emptyState({.symbol = QStringLiteral("magnifyingglass"),
                                             .title = tr("No Results"),
                                             .message = tr("No contacts match “%1”.").arg(*unmatched)});
                      })
                      .stretch(1));
}

} // namespace

QWidget* makeContactsPane(const PaneContext& handed, bool hasDevice)
{
    auto* kept = new panes::KeptContext(handed);
    const PaneContext& context = kept->context;
    // The kept context is the owner for the timer and the bindings, because the pane's widget
    // doesn't exist yet at this point.
    const Pane self {context, context.hub, context.hub.state(), std::make_shared<Local>(), kept};
    const QString title = QStringLiteral("Contacts");
    // Must come before the content is built: the test below dereferences the list, which is null
    // until the first binding has run.
    if (hasDevice)
        followDirectoryAndSearch(kept, self);
    std::vector<Item> trailing;
    if (hasDevice)
        trailing.push_back(refreshButton(self));
    // Asks whether the directory is empty, not the matches. A search without results therefore
    // stays inside listColumn, where the field remains for correcting it.
    Item content = hasDevice
        ? remade<bool>([self] { return self.local->list.get()->entries().isEmpty(); },
                       [self](const bool& isEmpty) -> Item {
                           return isEmpty ? noContactsState(self) : Item(holder(listColumn(self)));
                       })
        : panes::noDeviceState(context, QStringLiteral("person.crop.circle"),
                               tr("Pair an Android phone to see its contacts here."));
    QWidget* built = buildWidget(context.theme, layout::pane(paneHeader(title, std::move(trailing)), std::move(content)));
    built->setAccessibleName(title);
    return kept->owning(built);
}

} // namespace nimbrel
