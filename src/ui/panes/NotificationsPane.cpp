/*
 * Shows the hub's visible notifications as a keyed list of rows, or an empty state when there is
 * no device or nothing to list. A binding passes each new list to `follow`, which updates one
 * entry per id and then publishes the ids. The list takes its keys from those ids and has makeRow
 * build a row around the entry's shared notification and memory. A changed notification therefore
 * reaches its existing row through the observable, while the ids carry only arrivals, departures
 * and order.
 */
#include "ui/panes/NotificationsPane.h"

#include "base/ObservedSettings.h"
#include "hub/ConnectionService.h"
#include "model/AppSection.h"
#include "ui/common/ShellRequests.h"
#include "ui/kit/ConsoleBlocks.h"
#include "ui/kit/ConsolePane.h"
#include "ui/kit/Layout.h"
#include "ui/panes/BannersDeniedNudge.h"
#include "ui/panes/NotificationRow.h"

#include <QCoreApplication>
#include <QVBoxLayout>

namespace nimbrel {

NotificationsPane::NotificationsPane(const PaneContext& context,
                                     std::optional<DesktopNotificationAuthorization> authorizationOverride,
                                     QWidget* parent)
    : QWidget(parent)
    , context_(context)
    , override_(authorizationOverride)
{
    using namespace layout;
    ConnectionService& hub = context.hub;
    setAccessibleName(appSectionTitle(AppSection::notifications));
    hub.phone().command(device_command::RefreshNotifications {});
    if (!override_)
        hub.refreshNotificationAuthorization();
    bind(this, [this, &hub] {
        const QList<PhoneNotification> notifications = hub.visibleNotifications();
        // Only the hub's list above should trigger this binding; what `follow` reads and sets must
        // not become an input of it.
        Untracked untracked;
        follow(notifications);
    });

    const auto hasDevice = [&hub] { return hub.state().connectedDevice.get().has_value(); };
    const auto listed = [this] { return !ids_.get().isEmpty(); };
    EmptyStateContent noDevice {.symbol = QStringLiteral("bell.slash"),
                                .title = tr("No Device Connected"),
                                .message = tr("Pair an Android phone to mirror its notifications here."),
                                .actionTitle = tr("Pair a Device"),
                                .action = context.pairDevice};
    // The second button is offered only when the context supplies a demo to open.
    if (context.exploreDemo) {
        noDevice.secondaryActionTitle = tr("Explore a Demo Device");
        noDevice.secondaryAction = context.exploreDemo;
    }
    const EmptyStateContent nothingListed {.symbol = QStringLiteral("bell"),
                                           .title = tr("No Notifications"),
                                           .message = tr("Notifications from your phone will appear here.")};
    // Shown only while it would say something: the desktop keeps banners off that the user wants.
    const auto nudgeStyle = [this]() -> std::optional<bool> {
        // Three results serve as the key: nullopt for no nudge, true for `noStyle`, false for
        // `denied`. Settings changes that leave the result equal leave the key equal too.
        if (!showsBannerNudge())
            return std::nullopt;
        return authorization() == DesktopNotificationAuthorization::noStyle;
    };
    Item withDevice = column(
        {},
        remade<std::optional<bool>>(nudgeStyle,
                                    [this](const std::optional<bool>& noStyle) -> Item {
                                        // This tests the optional, not the bool in it: a key of
                                        // false means denied and still shows the nudge.
                                        if (!noStyle)
                                            return gap(0);
                                        ShellRequests& shell = context_.shell;
                                        // Stays empty when the shell cannot open the settings, and
                                        // the nudge is handed that empty function.
                                        std::function<void()> open;
                                        if (shell.canOpenNotificationSettings())
                                            open = [&shell] { shell.openNotificationSettings(); };
                                        Settings& store = context_.settings.store();
                                        // One widget: the host of a remade item is cleared widget by widget.
                                        return Item(holder(column(
                                            {.horizontal = 10, .top = 10, .bottom = 2},
                                            widget<BannersDeniedNudge>([noStyle, open, &store](Theme& theme) {
                                                return new BannersDeniedNudge(theme, *noStyle, open, [&store] {
                                                    // Dismissing only writes the flag. showsBannerNudge
                                                    // reads it, so the key becomes nullopt and the gap
                                                    // replaces the nudge.
                                                    store.setFlag(nudgeDismissedKey, true);
                                                });
                                            }).into(nudge_))));
                                    }),
        shownWhile(listed,
                   keyedList({.make = [this](const QString& id) { return makeRow(id); }})
                       .follow([this](KeyedList* list) { list->setKeys(ids_.get()); })
                       .modify([](KeyedList* list) { list->setEstimatedRowHeight(64); })
                       .into(list_)
                       .stretch(1)),
        shownWhile([listed] { return !listed(); }, emptyState(nothingListed).stretch(1)));

    build(context.theme,
          column({},
                 pane(paneHeader(appSectionTitle(AppSection::notifications)),
                      remade<bool>(hasDevice,
                                   [noDevice, withDevice](const bool& present) {
                                       return present ? withDevice : Item(emptyState(noDevice));
                                   }))
                     .stretch(1)),
          this);
}

NotificationsPane::~NotificationsPane() = default;

DesktopNotificationAuthorization NotificationsPane::authorization() const
{
    return override_.value_or(context_.hub.state().notificationAuthorization.get());
}

bool NotificationsPane::showsBannerNudge() const
{
    if (!context_.hub.state().connectedDevice.get())
        return false;
    // An unset flag counts as banners on, and below an unset dismissal counts as not dismissed.
    // With fresh settings, a connected device and `denied`, the nudge shows.
    if (!context_.settings.flag(bannersEnabledKey).value_or(true))
        return false;
    if (context_.settings.flag(nudgeDismissedKey).value_or(false))
        return false;
    const DesktopNotificationAuthorization now = authorization();
    return now == DesktopNotificationAuthorization::denied || now == DesktopNotificationAuthorization::noStyle;
}

// Kept entries are updated in place: one new notification costs a look-up per listed one.
void NotificationsPane::follow(const QList<PhoneNotification>& notifications)
{
    // Each pass gets a new number, and entries are stamped with it as they are met. The first pass
    // is 1, so the 0 in a new entry never equals the current one.
    ++generation_;
    QList<QString> ids;
    ids.reserve(notifications.size());
    for (const PhoneNotification& notification : notifications) {
        auto found = entries_.find(notification.id);
        if (found == entries_.end()) {
            found = entries_.insert(notification.id,
                                    Entry {std::make_shared<Observable<PhoneNotification>>(notification),
                                           std::make_shared<NotificationRowMemory>(), 0});
        } else if (found->seen == generation_) {
            continue; // ids are unique in the list; a repeat is the phone's mistake
        } else {
            // Sets the value inside the existing observable; replacing the entry would cut off the
            // row that shares it and lose the user's draft.
            found->notification->set(notification);
        }
        found->seen = generation_;
        ids.append(notification.id);
    }
    // By now each id in `ids` has an entry, so the sizes differ only if some entry was not met in
    // this pass. With entries a, b, c and a list of b, c, d there are four entries against three
    // ids, and a is removed.
    if (entries_.size() != ids.size())
        entries_.removeIf([this](const auto& entry) { return entry.value().seen != generation_; });
    // Published last, because the list answers new ids by calling makeRow, which needs their
    // entries in place.
    ids_.set(std::move(ids));
}

QWidget* NotificationsPane::makeRow(const QString& id)
{
    const Entry entry = entries_.value(id);
    // An unknown id yields a default entry with a null pointer. The list still gets a widget, and
    // `row` returns null for it because the cast fails.
    if (!entry.notification)
        return new QWidget;
    return new NotificationRow(context_, entry.notification, entry.memory, [this, id] {
        // Read with get(), so the row's divider follows when another notification becomes the
        // last.
        const QList<QString>& ids = ids_.get();
        return !ids.isEmpty() && ids.last() == id;
    });
}

NotificationRow* NotificationsPane::row(const QString& id) const
{
    // `list_` is null until the list has been built, and again after it is destroyed.
    return list_ ? qobject_cast<NotificationRow*>(list_->rowWidget(id)) : nullptr;
}

} // namespace nimbrel
