/*
 * Maps sections to and from their raw text, gives their translated titles and symbol names, and
 * fixes the sidebar order. The groups, the flat list and the command keys are all derived from the
 * one sidebarOrder array, so moving an entry there changes all three together. The three switches
 * share one shape: contacts leaves by break and takes the return after the switch.
 */
#include "model/AppSection.h"

#include <QCoreApplication>

namespace nimbrel {

// The return after the switch serves contacts and also any value outside the enum, so the result
// is never empty. There is no default label, which lets a compiler warn when a new section lacks a
// case.
template <>
QString rawText(AppSection section)
{
    switch (section) {
    case AppSection::pairing: return QStringLiteral("pairing");
    case AppSection::notifications: return QStringLiteral("notifications");
    case AppSection::messages: return QStringLiteral("messages");
    case AppSection::calls: return QStringLiteral("calls");
    case AppSection::media: return QStringLiteral("media");
    case AppSection::clipboard: return QStringLiteral("clipboard");
    case AppSection::files: return QStringLiteral("files");
    case AppSection::photos: return QStringLiteral("photos");
    case AppSection::contacts: break;
    }
    return QStringLiteral("contacts");
}

// Searches allAppSections, so a section left out of that array could be written as raw text but
// not read back.
template <>
std::optional<AppSection> fromRawText(QStringView text)
{
    return caseWithRawText<AppSection>(text, allAppSections);
}

QString appSectionTitle(AppSection section)
{
    switch (section) {
    case AppSection::pairing: return QCoreApplication::translate("AppSection", "Pairing");
    case AppSection::notifications: return QCoreApplication::translate("AppSection", "Notifications");
    case AppSection::messages: return QCoreApplication::translate("AppSection", "Messages");
    case AppSection::calls: return QCoreApplication::translate("AppSection", "Calls");
    case AppSection::media: return QCoreApplication::translate("AppSection", "Media");
    case AppSection::clipboard: return QCoreApplication::translate("AppSection", "Clipboard");
    case AppSection::files: return QCoreApplication::translate("AppSection", "Files");
    case AppSection::photos: return QCoreApplication::translate("AppSection", "Photos");
    case AppSection::contacts: break;
    }
    return QCoreApplication::translate("AppSection", "Contacts");
}

QString appSectionSymbol(AppSection section)
{
    switch (section) {
    case AppSection::pairing: return QStringLiteral("antenna.radiowaves.left.and.right");
    case AppSection::notifications: return QStringLiteral("bell.fill");
    case AppSection::messages: return QStringLiteral("message.fill");
    case AppSection::calls: return QStringLiteral("phone.fill");
    case AppSection::media: return QStringLiteral("play.circle.fill");
    case AppSection::clipboard: return QStringLiteral("doc.on.clipboard");
    case AppSection::files: return QStringLiteral("folder.fill");
    case AppSection::photos: return QStringLiteral("photo.on.rectangle.fill");
    case AppSection::contacts: break;
    }
    return QStringLiteral("person.crop.circle.fill");
}

namespace {

// Differs from the declaration order: photos comes before media here, and pairing is left out.
constexpr std::array sidebarOrder {AppSection::notifications, AppSection::messages, AppSection::calls,
                                   AppSection::photos,        AppSection::media,    AppSection::clipboard,
                                   AppSection::files,         AppSection::contacts};

// Splits sidebarOrder into its first three entries and the remaining five. Adding or moving an
// entry across that border means changing this count too.
constexpr std::size_t communicationCount = 3;

} // namespace

std::span<const AppSectionGroup> appSectionGroups()
{
    // Built on the first call and then kept, so the titles stay in the language that was active at
    // that moment. The spans point into sidebarOrder, which lives as long as the program.
    static const std::array groups {
        AppSectionGroup {QCoreApplication::translate("AppSection", "Communication"),
                         std::span(sidebarOrder).first(communicationCount)},
        AppSectionGroup {QCoreApplication::translate("AppSection", "Sync & Transfer"),
                         std::span(sidebarOrder).subspan(communicationCount)},
    };
    return groups;
}

std::span<const AppSection> sidebarOrderedSections()
{
    return sidebarOrder;
}

std::optional<int> appSectionCommandKey(AppSection section)
{
    // The key is the index plus one: photos sits at index 3 and gets 4. Pairing is not in the
    // array, so its search runs to the end and gives nothing.
    for (std::size_t i = 0; i < sidebarOrder.size(); ++i) {
        if (sidebarOrder[i] == section)
            return int(i) + 1;
    }
    return std::nullopt;
}

} // namespace nimbrel
