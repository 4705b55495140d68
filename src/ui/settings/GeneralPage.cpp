/*
 * Builds the general settings page: opening at login, tray icon, shortcut, received files,
 * messages, battery and keeping the phone connected. makeGeneralPage() collects one item per
 * section and builds them together; the shortcut and demo sections depend on what the context
 * offers. Controls read the observed settings and write to the store beneath them. Choosing a
 * folder is the one step that waits, in a coroutine that may outlast the page, so what it shares
 * with the rows is held through shared pointers.
 */
#include "ui/settings/GeneralPage.h"

#include "base/Observation.h"
#include "base/ObservedSettings.h"
#include "base/Settings.h"
#include "hub/ConnectionService.h"
#include "model/MenuBarIconStyle.h"
#include "model/TransportPreference.h"
#include "state/ReceivedFilesDestination.h"
#include "ui/common/BatteryOptimizationHelpView.h"
#include "ui/common/ReceivedFolderChoice.h"
#include "ui/common/ShellRequests.h"
#include "ui/kit/ActionButton.h"
#include "ui/kit/KitPicker.h"
#include "ui/kit/Layout.h"
#include "ui/kit/SymbolView.h"
#include "ui/kit/TextLabel.h"
#include "ui/settings/KeyboardShortcutSection.h"
#include "ui/settings/MessagesSection.h"
#include "ui/settings/OpenAtLoginSection.h"
#include "ui/settings/SettingsRows.h"
#include "ui/settings/ShareMenuSection.h"
#include "ui/settings/SettingsText.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace nimbrel {

using namespace layout;
using namespace settings_rows;

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("GeneralPage", text);
}

QString styleTitle(MenuBarIconStyle style)
{
    // There is no default case, so a compiler that checks switches can point out a new style
    // without a title. A value outside the enum falls through to an empty title.
    switch (style) {
    case MenuBarIconStyle::antenna: return tr("Antenna");
    case MenuBarIconStyle::robot: return tr("Robot");
    case MenuBarIconStyle::phone: return tr("Phone");
    case MenuBarIconStyle::hotspot: return tr("Hotspot");
    case MenuBarIconStyle::link: return tr("Link");
    case MenuBarIconStyle::dot: return tr("Status Dot");
    }
    return {};
}

Item menuBarSection(ObservedSettings& settings)
{
    // With nothing stored both the picker and the preview use the robot. The picker is given the
    // raw text and the preview the parsed style, which is why an unknown text can leave the picker
    // empty and still draw a picture.
    auto raw = [&settings] { return settings.text(menuBarIconStyleKey).value_or(rawText(MenuBarIconStyle::robot)); };
    // An unknown stored style previews as the antenna and selects nothing.
    auto shown = [raw] { return fromRawText<MenuBarIconStyle>(raw()).value_or(MenuBarIconStyle::antenna); };
    std::vector<KitPicker::Choice> choices;
    // Each choice's id is the style's raw text, and the picker's handler stores that id as it is.
    // It has to stay a text that fromRawText() understands, or the preview would fall back to the
    // antenna.
    for (MenuBarIconStyle style : allMenuBarIconStyles)
        choices.push_back({rawText(style), styleTitle(style), reachableSymbol(style)});
    // Makes one captioned picture; `reachable` chooses between the style's connected and offline
    // symbols. The symbol's name is fixed when the item is made, so it sits inside remade(), which
    // makes it anew for another style.
    auto preview = [shown](const QString& caption, bool reachable) {
        return row({.spacing = 6, .align = Qt::AlignVCenter},
                   remade<MenuBarIconStyle>(shown, [reachable](const MenuBarIconStyle& style) -> Item {
                       return symbol(reachable ? reachableSymbol(style) : unreachableSymbol(style), 16, ColourRole::primary);
                   }),
                   text(caption, settings_text::detail, ColourRole::secondary));
    };
    return section(tr("Tray Icon"),
                   tr("Choose the icon shown in the system tray.  It changes shape when your phone goes offline, and shows "
                      "an incoming-call symbol while your phone rings."),
                   {settings_rows::row(tr("Status icon"), std::nullopt, fixed(true),
                                       picker(tr("Status icon"), choices, raw,
                                              [&settings](const QString& chosen) {
                                                  settings.store().setText(menuBarIconStyleKey, chosen);
                                              })
                                           .sizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed)),
                    contentRow(fixed(false), row({.spacing = 18, .align = Qt::AlignVCenter},
                                                 preview(tr("Connected"), true), preview(tr("Offline"), false),
                                                 spacer()))});
}

Item demoSection(ShellRequests& shell, Settings& store)
{
    return section(tr("Demo"), std::nullopt,
                   {contentRow(fixed(true), note(tr("You are exploring a scripted demo device.  Nothing here connects "
                                                    "to a real phone.  Exit the demo to pair your own Android phone."))),
                    settings_rows::row(tr("Relaunches into the real app"), std::nullopt, fixed(false),
                                       actionButton(tr("Exit Demo and Relaunch"), false, [&shell, &store] {
                                           // The transport has to be stored before the relaunch,
                                           // or the program could start again with the demo still
                                           // chosen.
                                           store.setText(transportPreferenceKey, QStringLiteral("kde"));
                                           shell.relaunch();
                                       }))});
}

// Its arguments are values: the page (and any lambda) may be gone when the chooser answers.
QCoro::Task<> chooseFolder(Pickers& pickers, Worker& worker, Settings& store, std::shared_ptr<Observable<bool>> failed,
                           std::shared_ptr<QPointer<ActionButton>> button)
{
    // The task is kept in a local so that it lives for as long as it is awaited. The pickers,
    // worker and store are references and must outlive the wait, even when the page doesn't.
    auto asking = chooseReceivedFolder(pickers, worker);
    const ReceivedFolderChoice choice = co_await asking;
    // The button stands in for the page: its QPointer turns null when the button is destroyed. An
    // answer that comes after that is dropped, even if a usable folder was picked.
    if (!*button)
        co_return; // the page went away meanwhile
    using Outcome = ReceivedFolderChoice::Outcome;
    // Cancelling changes neither the stored folder nor `failed`, so a message about an earlier
    // failure stays on show.
    if (choice.outcome == Outcome::cancelled)
        co_return;
    // Two outcomes matter here: unusable raises the message and leaves the stored path alone,
    // chosen clears it and then stores the new path.
    failed->set(choice.outcome == Outcome::unusable);
    if (choice.outcome == Outcome::chosen)
        storeReceivedFolder(store, choice.path);
}

// The received-files rows; `failed` says the last folder chosen could not be used.
Item receivedFilesSection(const SettingsContext& context)
{
    ObservedSettings& settings = context.settings;
    // An unset path and an empty one both mean the default place inside the program.
    auto folder = [&settings] { return settings.text(ReceivedFilesDestination::folderPathKey).value_or(QString()); };
    auto failed = std::make_shared<Observable<bool>>(false);
    // Holds the Choose Folder button once it is made; into() below fills it in. The pointer is
    // shared because the coroutine and the reset button's handler are created before that button
    // exists or live on apart from this function.
    auto choose = std::make_shared<QPointer<ActionButton>>();
    Pickers& pickers = context.pickers;
    // The worker getter is copied and called at the click, not while the page is being built. The
    // returned task is dropped on purpose: a QCoro task starts at once and runs on to its end
    // without an owner.
    auto runChoice = [&pickers, worker = context.worker, &settings, failed, choose] {
        chooseFolder(pickers, worker(), settings.store(), failed, choose);
    };
    // A failure is shown ahead of the path, even while an earlier folder is still stored and in
    // use. It gives way to the path when a folder is accepted or the default is restored.
    auto subtitle = [folder, failed] {
        if (failed->get())
            return tr("Couldn't use that folder");
        const QString path = folder();
        return path.isEmpty() ? tr("Kept inside Nimbrel") : path;
    };
    // The "Save to" row's flag and the reset row's visibility use the same test, a path that isn't
    // empty, so the flag is true just while the reset row follows.
    return section(
        tr("Received Files"),
        tr("Choose where files your phone shares to this computer are saved.  Until you pick a folder, they're kept inside "
           "Nimbrel - open the Files tab to look at them or save a copy.  Pick a folder like your Downloads to have "
           "received files saved straight there."),
        {settings_rows::row(tr("Save to"), std::function<QString()>(subtitle), [folder] { return !folder().isEmpty(); },
                            actionButton(tr("Choose Folder\u2026"), false, [runChoice] { runChoice(); }).into(*choose)),
         shownWhile([folder] { return !folder().isEmpty(); },
                    settings_rows::row(tr("Reset location"), std::nullopt, fixed(false),
                                       widget<ActionButton>([&settings, failed, choose](Theme& theme) {
                                           auto* button = new ActionButton(theme, tr("Use Default"), false);
                                           button->onClick([button, &settings, failed, choose] {
                                               // Read before the path is removed, because the
                                               // removal hides this button and a hidden widget
                                               // loses its focus.
                                               const bool hadFocus = button->hasFocus();
                                               // Cleared as well as the path, or the row above
                                               // would go on saying that the folder couldn't be
                                               // used.
                                               failed->set(false);
                                               settings.store().remove(ReceivedFilesDestination::folderPathKey);
                                               // The button goes with the path: focus moves on, not away.
                                               if (hadFocus && *choose)
                                                   QTimer::singleShot(0, choose->data(), [choose] {
                                                       // Runs on a later turn of the event loop, after the
                                                       // removal has been dealt with. The button is the
                                                       // timer's context, so nothing runs if it has been
                                                       // destroyed.
                                                       if (*choose)
                                                           (*choose)->setFocus(Qt::TabFocusReason);
                                                   });
                                           });
                                           return button;
                                       })))});
}

// Plain information: the section takes no settings and its row has a symbol where others have a
// control, so nothing here needs to be followed.
Item batterySection()
{
    return section(tr("Battery & Sleep"),
                   tr("Nimbrel never stops your computer from sleeping and never wakes it for a notification.  Your phone "
                      "and computer talk directly over your local network, with no cloud or account in between, so it stays "
                      "light on your battery."),
                   {settings_rows::row(tr("Light on battery"), tr("Won't keep your computer awake"), fixed(false),
                                       symbol(QStringLiteral("bolt.badge.checkmark"), 16, ColourRole::secondary))});
}

Item keepConnectedSection(ConnectionService& hub, std::function<bool(const QUrl&)> openLink)
{
    // Gives the connected phone's name, or nothing when no phone is connected. The help view takes
    // the name in its constructor, so remade() makes a new view when another name has to be shown.
    auto phoneName = [&hub]() -> std::optional<QString> {
        const auto device = hub.state().connectedDevice.get();
        return device ? std::optional(device->name) : std::nullopt;
    };
    return section(tr("Keep Your Phone Connected"), std::nullopt,
                   {contentRow(fixed(false), remade<std::optional<QString>>(phoneName, [openLink](const std::optional<QString>& name) -> Item {
                        return widget<BatteryOptimizationHelpView>([name, openLink](Theme& theme) {
                            return new BatteryOptimizationHelpView(theme, name, openLink);
                        });
                    }))});
}

} // namespace

QWidget* makeGeneralPage(const SettingsContext& context)
{
    // The order of these pushes is the order handed to the page.
    std::vector<Item> sections;
    sections.push_back(openAtLoginSection(context.shell.loginItem()));
    sections.push_back(menuBarSection(context.settings));
    // The shortcut is an optional pointer and is dereferenced here, so the test must stay in front
    // of it.
    if (context.openShortcut)
        sections.push_back(keyboardShortcutSection(context.settings, *context.openShortcut, context.keymap));
    // The demo section relaunches the program with another transport, so it is offered just while
    // the demo transport is running.
    if (context.hub.isDemoTransport())
        sections.push_back(demoSection(context.shell, context.settings.store()));
    sections.push_back(receivedFilesSection(context));
    sections.push_back(shareMenuSection());
    sections.push_back(messagesSection(context.hub));
    sections.push_back(batterySection());
    sections.push_back(keepConnectedSection(context.hub, context.openLink));
    QWidget* page = build(context.theme, settings_rows::page(std::move(sections)));
    page->setObjectName(QStringLiteral("generalPage"));
    return page;
}

} // namespace nimbrel
