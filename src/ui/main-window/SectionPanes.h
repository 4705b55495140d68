#pragma once

#include "model/AppSection.h"
#include "ui/common/PaneContext.h"

class QWidget;

namespace nimbrel {

// The pane of a section. Sections whose panes are still to come show the
// kit's empty state under their title, offering pairing (and the demo) while
// no phone is paired.
QWidget* makeSectionPane(const PaneContext& context, AppSection section, bool hasDevice);

// That empty state, for the sections still to come and for a pane without a phone.
QWidget* makePlaceholderPane(const PaneContext& context, AppSection section, bool hasDevice);

} // namespace nimbrel
