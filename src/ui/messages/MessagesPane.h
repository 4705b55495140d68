#pragma once

#include "ui/common/PaneContext.h"

class QWidget;

namespace nimbrel {

// The Messages section: the list of the phone's conversations and, pushed
// over it, one conversation; a new reset token of the window goes back to
// the list. Without a phone, the way to pair one.
QWidget* makeMessagesPane(const PaneContext& context, bool hasDevice);

} // namespace nimbrel
