#pragma once

#include <chrono>
#include <functional>

class QWidget;

namespace nimbrel {

// Calls `then` once, just after `widget` has first drawn itself on screen, or
// after `latest` if it has not by then (a window on a desktop not shown).
void afterFirstPicture(QWidget& widget, std::chrono::milliseconds latest, std::function<void()> then);

} // namespace nimbrel
