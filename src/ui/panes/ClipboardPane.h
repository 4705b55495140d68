#pragma once

#include "ui/common/PaneContext.h"

class QWidget;

namespace nimbrel {

// The Clipboard section: what the phone shared from its clipboard, newest
// first, each copied here on request; a box that sends text or a link to the
// phone; and the two automation settings with what they last did.
QWidget* makeClipboardPane(const PaneContext& context, bool hasDevice);

} // namespace nimbrel
