/*
 * Makes the widget for a given section. A switch hands the section to the pane that serves it, and
 * a section without one there ends in a shared empty state built from its symbol and title. The
 * pairing flag is read once, so the empty state stays as it is when a phone is paired later and a
 * new one has to be made.
 */
#include "ui/main-window/SectionPanes.h"

#include "ui/files/FilesPane.h"
#include "ui/files/PhotosPane.h"
#include "ui/kit/ConsoleBlocks.h"
#include "ui/kit/ConsolePane.h"
#include "ui/messages/MessagesPane.h"
#include "ui/panes/CallsPane.h"
#include "ui/panes/ClipboardPane.h"
#include "ui/panes/ContactsPane.h"
#include "ui/panes/MediaPane.h"
#include "ui/panes/NotificationsPane.h"

#include <QCoreApplication>

namespace nimbrel {

QWidget* makeSectionPane(const PaneContext& context, AppSection section, bool hasDevice)
{
    switch (section) {
    case AppSection::notifications:
        return new NotificationsPane(context);
    case AppSection::messages:
        return makeMessagesPane(context, hasDevice);
    case AppSection::pairing:
        // Leaves the switch for the placeholder below. There is no default case, so a compiler
        // that checks enum switches can point out a section added later.
        break;
    case AppSection::calls:
        return makeCallsPane(context, hasDevice);
    case AppSection::media:
        return makeMediaPane(context, hasDevice);
    case AppSection::clipboard:
        return makeClipboardPane(context, hasDevice);
    case AppSection::files:
        return new FilesPane(context, hasDevice);
    case AppSection::photos:
        return new PhotosPane(context, hasDevice);
    case AppSection::contacts:
        return makeContactsPane(context, hasDevice);
    }
    return makePlaceholderPane(context, section, hasDevice);
}

QWidget* makePlaceholderPane(const PaneContext& context, AppSection section, bool hasDevice)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("SectionPanes", text); };
    EmptyStateContent content {.symbol = appSectionSymbol(section), .title = appSectionTitle(section)};
    // The pairing section keeps just its symbol and title, phone or not.
    if (!hasDevice && section != AppSection::pairing) {
        content.message = tr("No phone paired");
        content.actionTitle = tr("Pair a Phone");
        content.action = context.pairDevice;
        // Without a demo callback the second button's title and action both stay unset.
        if (context.exploreDemo) {
            content.secondaryActionTitle = tr("Explore the demo");
            content.secondaryAction = context.exploreDemo;
        }
    }
    Theme& theme = context.theme;
    auto* pane = new ConsolePane(theme, new ConsolePaneHeader(theme, appSectionTitle(section)),
                                 makeEmptyState(theme, content));
    pane->setAccessibleName(appSectionTitle(section));
    return pane;
}

} // namespace nimbrel
