#pragma once

#include <functional>

class QWidget;

namespace nimbrel {

enum class FadeMotion {
    fade,
    fadeFromTop, // comes down into place as it fades in, and goes back up
};

// Shows or hides `widget` as `shown` says, now and whenever what it read
// changes. On screen the change fades over a quarter second: the widget
// fades in where it stands, and a picture of it fades out where it stood.
// The widget itself is shown or hidden at once, so the layout and anything
// reading it follow the state without waiting for the picture.
void fadeWhile(QWidget* widget, std::function<bool()> shown, FadeMotion motion = FadeMotion::fade);

} // namespace nimbrel
