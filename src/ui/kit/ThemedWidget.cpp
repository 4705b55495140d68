#include "ui/kit/ThemedWidget.h"

#include "base/Observation.h"
#include "ui/kit/Theme.h"

namespace nimbrel {

ThemedWidget::ThemedWidget(Theme& theme, QWidget* parent)
    : QWidget(parent)
    , theme_(theme)
{
    bind(this, [this] {
        look_ = {theme_.palette(), theme_.accent(), theme_.onAccent(), theme_.gradientActive()};
        update();
    });
}

} // namespace nimbrel
