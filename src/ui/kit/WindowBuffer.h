#pragma once

class QWidget;

namespace nimbrel {

// Gives a window that has not been shown its buffer at its present size, and
// has a pooled thread fault the buffer's pages in while the window lays itself
// out. Its first paint then writes into memory that is already there.
void prepareWindowBuffer(QWidget& window);

} // namespace nimbrel
