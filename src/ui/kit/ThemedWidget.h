#pragma once

#include "ui/kit/ConsolePalette.h"

#include <QColor>
#include <QWidget>

namespace nimbrel {

class Theme;

// A kit view that paints itself from the theme. Its look is read inside a
// binding, so an accent or scheme change repaints it on the next turn; the
// binding dies with the widget.
class ThemedWidget : public QWidget {
    Q_OBJECT
public:
    struct Look {
        ConsolePalette palette;
        QColor accent;
        QColor onAccent;
        bool gradientActive = false;
    };

    explicit ThemedWidget(Theme& theme, QWidget* parent = nullptr);

    Theme& theme() const { return theme_; }
    const Look& look() const { return look_; }

private:
    Theme& theme_;
    Look look_;
};

// The theme's look now (read inside a binding, it follows the theme).
ThemedWidget::Look lookOf(Theme& theme);

// Keeps `look` at the theme's and repaints `widget` when it changes; the
// binding dies with the widget.
void followLook(QWidget* widget, Theme& theme, ThemedWidget::Look& look);

} // namespace nimbrel
