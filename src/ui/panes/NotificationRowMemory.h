#pragma once

#include "base/Observation.h"

#include <QString>

namespace nimbrel {

// What the user did to one notification's row that must outlive the row's
// widget, which the list drops once it leaves the view: held by the pane per
// notification id, for as long as the id stays listed.
struct NotificationRowMemory {
    Observable<QString> draft;
    Observable<bool> replying {false};   // the composer is open
    Observable<bool> sendFailed {false}; // the last reply was refused; cleared by the next edit
    Observable<bool> sending {false};    // a reply waits for the hub's answer
};

} // namespace nimbrel
