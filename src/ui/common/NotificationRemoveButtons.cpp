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

// Pressed, the notification's id as it is then.
std::function<QString()> idWhenPressed(std::function<const PhoneNotification&()> shown)
{
    return [shown = std::move(shown)] {
        Untracked untracked;
        return shown().id;
    };
}
} // namespace

layout::View<IconButton> notificationDismissButton(const NotificationRemoveButtons& spec)
{
    using namespace layout;
    ConnectionService& hub = spec.hub;
    const auto shown = spec.shown;
    const auto id = idWhenPressed(shown);
    const IconButton::Face face {.symbol = QStringLiteral("xmark.circle.fill"), .points = spec.points,
                                 .role = ColourRole::muted, .box = spec.box};
    return iconButton(face, QString(), [&hub, id] { dismissNotificationOnPhone(hub, id()); })
        .align(Qt::AlignVCenter)
        .enabled([&hub] { return hub.state().isReachable.get(); })
        .follow([shown](IconButton* button) {
            button->setAccessibleName(shown().accessibilityLabel(tr("Dismiss"), QString()));
        })
        .tooltip(tr("Dismiss on phone"))
        .modify([](IconButton* button) {
            button->setAccessibleDescription(tr("Dismisses this notification on your phone"));
        });
}

layout::View<IconButton> notificationHideButton(const NotificationRemoveButtons& spec)
{
    using namespace layout;
    ConnectionService& hub = spec.hub;
    const auto shown = spec.shown;
    const auto id = idWhenPressed(shown);
    const IconButton::Face face {.symbol = QStringLiteral("eye.slash.circle.fill"), .points = spec.points,
                                 .role = ColourRole::muted, .box = spec.box};
    return iconButton(face, QString(), [&hub, id] { hideNotificationHere(hub, id()); })
        .align(Qt::AlignVCenter)
        .follow([shown](IconButton* button) {
            button->setAccessibleName(shown().accessibilityLabel(tr("Hide"), tr(" on this computer")));
        })
        .tooltip(tr("Hide on this computer - the phone won't let this be dismissed"))
        .modify([](IconButton* button) {
            button->setAccessibleDescription(tr("This notification cannot be dismissed on your phone, so hiding removes "
                                                "it only on this computer"));
        });
}

layout::Item notificationRemoveButtons(const NotificationRemoveButtons& spec, IconButton*& dismissOut,
                                       IconButton*& hideOut)
{
    using namespace layout;
    const auto shown = spec.shown;
    return row({},
               shownWhile([shown] { return shown().isClearable; }, notificationDismissButton(spec).into(dismissOut)),
               shownWhile([shown] { return !shown().isClearable; }, notificationHideButton(spec).into(hideOut)));
}

} // namespace nimbrel
