#pragma once

#include "ui/kit/Layout.h"

#include <QStringList>

namespace nimbrel {

// Whether quaylet's desktop entry lies in one of these applications folders.
bool shareCommandInstalled(const QStringList& applicationFolders);

// "Open With": whether file managers offer quaylet in Open With, read when
// shown and when the program becomes active; nothing to press here.
layout::Item shareMenuSection();

} // namespace nimbrel
