/*
 * Supplies the texts and the band that tell the user the phone has not shared its contacts. The
 * band follows the hub's state: contactsUnanswered shows or hides it, while reachability and a
 * running request decide the button's label, colour and whether it can be clicked. A click goes
 * through askAgain() to the hub, whose state then drives the band again.
 */
#include "ui/common/ContactsNotice.h"

#include "hub/ConnectionService.h"
#include "ui/kit/StatusColors.h"
#include "ui/kit/Theme.h"

#include <QCoreApplication>

namespace nimbrel::contacts_notice {

using namespace layout;

namespace {
// Free functions have no class to supply a translation context, so it is named here. The texts in
// this namespace are looked up under "ContactsPane"; another name would miss their translations.
QString tr(const char* text)
{
    return QCoreApplication::translate("ContactsPane", text);
}
} // namespace

QString askTitle(bool isAsking)
{
    return isAsking ? tr("Asking…") : tr("Try Again");
}

QString notSharedMessage()
{
    return tr("Turn on Contacts Synchronizer for this computer in KDE Connect on your phone, then click Try Again.");
}

// The check is repeated here although the button is disabled during a request, so other callers
// cannot start a second one either.
void askAgain(ConnectionService& hub)
{
    if (!hub.state().isAskingForContacts.peek())
        hub.requestContacts();
}

// The item's callbacks keep references to the theme, the hub and its state, so all of these must
// outlive it.
Item band(Theme& theme, ConnectionService& hub)
{
    const HubState& state = hub.state();
    return holder(column({.horizontal = 14, .top = 2, .bottom = 4},
                         fieldBox(FieldFace {.radius = 8, .padding = {10, 8, 10, 8}}, 8,
                                  {symbol(QStringLiteral("person.crop.circle.badge.exclamationmark"), 11)
                                       .follow([&theme](SymbolView* view) {
                                           view->setColour(status_colors::orange(theme.isDark()));
                                       })
                                       .align(Qt::AlignTop),
                                   column({.spacing = 2},
                                          text(tr("Your phone isn't sharing its contacts with Nimbrel"),
                                               {10, QFont::DemiBold})
                                              .lines(20),
                                          text(notSharedMessage(), {9, QFont::Normal}, ColourRole::secondary).lines(20))
                                       .stretch(1),
                                   remade<std::pair<bool, bool>>(
                                       [&state] { return std::pair(state.isReachable.get(), state.isAskingForContacts.get()); },
                                       [&hub](const std::pair<bool, bool>& facts) -> Item {
                                           // Reachable and idle is the one case that can be
                                           // clicked. Unreachable and idle still reads "Try
                                           // Again", but greyed; a running request reads
                                           // "Asking…", greyed as well.
                                           const bool enabled = facts.first && !facts.second;
                                           return textButton(askTitle(facts.second),
                                                             enabled ? ColourRole::accent : ColourRole::secondary,
                                                             [&hub] { askAgain(hub); })
                                               .tooltip(tr("Ask your phone for its contacts again"))
                                               .enabled([enabled] { return enabled; })
                                               .align(Qt::AlignTop);
                                       })})))
        .name(tr("Your phone isn't sharing its contacts with Nimbrel"))
        .visible([&state] { return state.contactsUnanswered.get(); });
}

} // namespace nimbrel::contacts_notice
