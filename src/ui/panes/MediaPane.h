#pragma once

#include "ui/common/PaneContext.h"

#include <QString>

class QWidget;

namespace nimbrel {

// The Media section: a remote for the phone's players: what plays, where it
// stands (running on by itself between the phone's reports), previous,
// play/pause and next, seek and volume, and a choice of player.
QWidget* makeMediaPane(const PaneContext& context, bool hasDevice);

// A millisecond count as minutes and seconds ("62:05"); negative is 0:00.
QString mediaClockText(qint64 milliseconds);

} // namespace nimbrel
