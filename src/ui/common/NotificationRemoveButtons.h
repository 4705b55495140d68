#pragma once

#include "model/PhoneNotification.h"
#include "ui/kit/Layout.h"

#include <functional>

namespace nimbrel {

class ConnectionService;
class IconButton;

struct NotificationRemoveButtons {
    ConnectionService& hub;
    std::function<const PhoneNotification&()> shown;
    int points = 11;
    QSize box {18, 18};
};

// The cross that dismisses a notification on the phone (while the phone is
// reachable), and the eye that hides one here that the phone won't let go.
layout::View<IconButton> notificationDismissButton(const NotificationRemoveButtons& buttons);
layout::View<IconButton> notificationHideButton(const NotificationRemoveButtons& buttons);

// The one button that removes a notification: a cross that dismisses it on the
// phone (while the phone is reachable), or, when the phone won't let it go, an
// eye that hides it here. `dismissOut` and `hideOut` keep the two built.
layout::Item notificationRemoveButtons(const NotificationRemoveButtons& buttons, IconButton*& dismissOut,
                                       IconButton*& hideOut);

} // namespace nimbrel
