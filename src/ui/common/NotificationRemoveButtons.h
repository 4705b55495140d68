#pragma once

#include "model/PhoneNotification.h"
#include "ui/kit/Layout.h"

#include <functional>

namespace nimbrel {

class IconButton;

struct NotificationRemoveButtons {
    std::function<const PhoneNotification&()> shown;
    std::function<bool()> reachable;
    std::function<void()> dismiss; // on the phone
    std::function<void()> hide;    // on this computer only
    int points = 11;
    QSize box {18, 18};
};

// The one button that removes a notification: a cross that dismisses it on the
// phone (while the phone is reachable), or, when the phone won't let it go, an
// eye that hides it here. `dismissOut` and `hideOut` keep the two built.
layout::Item notificationRemoveButtons(const NotificationRemoveButtons& spec, IconButton*& dismissOut,
                                       IconButton*& hideOut);

} // namespace nimbrel
