/*
 * Builds the dismiss and hide buttons on one shared helper, which sets the face, the press handler
 * and the accessible name, while each public builder adds its own command, tooltip and
 * description. The combined row holds both and picks one by the notification's isClearable, read
 * through a callback so that the choice can change while the row stands.
 */
#include "ui/common/NotificationRemoveButtons.h"

#include "hub/ConnectionService.h"
#include "ui/common/NotificationCommands.h"
#include "ui/kit/IconButton.h"

#include <QCoreApplication>

namespace nimbrel {

namespace {
QString tr(const char* text)
{
    return QCoreApplication::translate("NotificationRow", text);
}

// A remove button of `symbol` that runs `remove` with the notification's id
// as it is when pressed, named as `action` (with `where`) the notification.
layout::View<IconButton> removeButton(const NotificationRemoveButtons& buttons, const QString& symbol,
                                      std::function<void(ConnectionService&, const QString&)> remove,
                                      const QString& action, const QString& where)
{
    // The handlers keep the hub's address and a copy of the callback, not the struct, so a caller
    // may pass a temporary. The hub itself must outlive the buttons.
    ConnectionService& hub = buttons.hub;
    const auto shown = buttons.shown;
    const IconButton::Face face {
        .symbol = symbol, .points = buttons.points, .role = ColourRole::muted, .box = buttons.box};
    const auto pressed = [&hub, shown, remove = std::move(remove)] {
        // The notification is read here for this press alone, so the read must not become a
        // dependency of a binding that happens to be running.
        Untracked untracked;
        remove(hub, shown().id);
    };
    return layout::iconButton(face, QString(), pressed)
        .align(Qt::AlignVCenter)
        .follow([shown, action, where](IconButton* button) {
            // Set in a follower because the label is made from the notification's content and has
            // to change with it.
            button->setAccessibleName(shown().accessibilityLabel(action, where));
        });
}
} // namespace

layout::View<IconButton> notificationDismissButton(const NotificationRemoveButtons& buttons)
{
    ConnectionService& hub = buttons.hub;
    return removeButton(buttons, QStringLiteral("xmark.circle.fill"), dismissNotificationOnPhone, tr("Dismiss"),
                        QString())
        .enabled([&hub] { return hub.state().isReachable.get(); })
        .tooltip(tr("Dismiss on phone"))
        .modify([](IconButton* button) {
            button->setAccessibleDescription(tr("Dismisses this notification on your phone"));
        });
}

// Unlike the dismiss button, this one has no reachability condition, so it stays enabled while the
// phone is away.
layout::View<IconButton> notificationHideButton(const NotificationRemoveButtons& buttons)
{
    return removeButton(buttons, QStringLiteral("eye.slash.circle.fill"), hideNotificationHere, tr("Hide"),
                        tr(" on this computer"))
        .tooltip(tr("Hide on this computer - the phone won't let this be dismissed"))
        .modify([](IconButton* button) {
            button->setAccessibleDescription(tr("This notification cannot be dismissed on your phone, so hiding removes "
                                                "it only on this computer"));
        });
}

layout::Item notificationRemoveButtons(const NotificationRemoveButtons& buttons, IconButton*& dismissOut,
                                       IconButton*& hideOut)
{
    using namespace layout;
    const auto shown = buttons.shown;
    // The two conditions are opposites of one flag, so one button shows at a time and never both.
    return row({},
               shownWhile([shown] { return shown().isClearable; }, notificationDismissButton(buttons).into(dismissOut)),
               shownWhile([shown] { return !shown().isClearable; }, notificationHideButton(buttons).into(hideOut)));
}

} // namespace nimbrel
