#include "ui/main-window/SectionPanes.h"

#include "ui/kit/ConsoleBlocks.h"
#include "ui/kit/ConsolePane.h"

#include <QCoreApplication>

namespace nimbrel {

QWidget* makeSectionPane(Theme& theme, AppSection section, bool hasDevice, const PaneActions& actions)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("SectionPanes", text); };
    EmptyStateContent content {.symbol = appSectionSymbol(section), .title = appSectionTitle(section)};
    if (!hasDevice && section != AppSection::pairing) {
        content.message = tr("No phone paired");
        content.actionTitle = tr("Pair a Phone");
        content.action = actions.pairDevice;
        if (actions.exploreDemo) {
            content.secondaryActionTitle = tr("Explore the demo");
            content.secondaryAction = actions.exploreDemo;
        }
    }
    auto* pane = new ConsolePane(theme, new ConsolePaneHeader(theme, appSectionTitle(section)),
                                 makeEmptyState(theme, content));
    pane->setAccessibleName(appSectionTitle(section));
    return pane;
}

} // namespace nimbrel
