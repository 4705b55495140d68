#pragma once

#include "ui/common/PaneContext.h"

class QWidget;

namespace nimbrel {

// The Contacts section: the phone's contacts that have a number, sorted by
// name, with a search; each number can be texted (the window's New Message
// sheet) or copied here, and the pane says when the phone shares nothing.
QWidget* makeContactsPane(const PaneContext& context, bool hasDevice);

} // namespace nimbrel
