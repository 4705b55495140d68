#pragma once

#include "ui/common/PaneContext.h"

class QWidget;

namespace nimbrel {

// The Calls section: the call ringing now, with its mute and dismiss, over
// the phone's missed calls, newest first, each removable, and a trash button
// that clears them all. It never answers, declines or dials.
QWidget* makeCallsPane(const PaneContext& context, bool hasDevice);

} // namespace nimbrel
