#pragma once

#include <QSize>

class QWidget;

namespace nimbrel {

// Holds a top-level window at one size, and offers the window manager no
// maximise for it: a maximise that changes nothing is a button that lies.
void fixWindowSize(QWidget& window, QSize size);

} // namespace nimbrel
