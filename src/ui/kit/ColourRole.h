#pragma once

#include "ui/kit/ThemedWidget.h"

#include <QColor>

namespace nimbrel {

// Which of the theme's colours a text or symbol is drawn in.
enum class ColourRole { primary, secondary, muted, accent, onAccent };

inline QColor colourOf(ColourRole role, const ThemedWidget::Look& look)
{
    switch (role) {
    case ColourRole::primary: return look.palette.primaryText();
    case ColourRole::secondary: return look.palette.secondaryText();
    case ColourRole::muted: return look.palette.mutedSymbol();
    case ColourRole::accent: return look.accent;
    case ColourRole::onAccent: return look.onAccent;
    }
    return look.palette.primaryText();
}

} // namespace nimbrel
