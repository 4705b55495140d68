/*
 * Copies the theme's colours and gradient state into a widget's look through a binding, then
 * schedules a repaint, so painting code reads a plain struct.
 */
#include "ui/kit/ThemedWidget.h"

#include "base/Observation.h"
#include "ui/kit/Theme.h"

namespace nimbrel {

ThemedWidget::ThemedWidget(Theme& theme, QWidget* parent)
    : QWidget(parent)
    , theme_(theme)
{
    followLook(this, theme_, look_);
}

ThemedWidget::Look lookOf(Theme& theme)
{
    return {theme.palette(), theme.accent(), theme.onAccent(), theme.gradientActive()};
}

void followLook(QWidget* widget, Theme& theme, ThemedWidget::Look& look)
{
    // Theme and look are captured by reference and must outlive the binding on the widget.
    bind(widget, [widget, &theme, &look] {
        look = lookOf(theme);
        widget->update();
    });
}

} // namespace nimbrel
