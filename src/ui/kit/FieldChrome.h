#pragma once

#include "ui/kit/KeyboardFocusCue.h"
#include "ui/kit/TextStyle.h"
#include "ui/kit/ThemedWidget.h"

#include <QMargins>
#include <QPalette>
#include <QString>

class QPainter;

namespace nimbrel {

class Theme;

// How a text field looks: its text style, and the rounded box it stands on
// (filled with the kit's control wash), either drawn by the field itself or,
// inside a FieldBox, by the box around the field and its buttons.
struct FieldFace {
    TextStyle style = style::caption;
    bool boxed = true;
    qreal radius = 8;
    QMargins padding {10, 6, 10, 6};
    // The rounded-border style: a faint edge, the accent 1.5 points wide while focused.
    bool bordered = false;
    // Drawn in the box before the text (the search field's magnifier), secondary, at the text's size.
    QString leadingSymbol;
    // The accessible name of a clear button shown while the field holds text; none when empty.
    QString clearButton;
};

// The field's colours from the theme: text, placeholder, selection, no base.
QPalette fieldPalette(QPalette palette, const ThemedWidget::Look& look);

// Keeps `look` and the field's colours at the theme's, and repaints the field.
void followFieldLook(QWidget* field, Theme& theme, ThemedWidget::Look& look);

// The box under a field. `ring`: the box shows that it holds the keyboard focus.
void paintFieldBox(QPainter& painter, const QRectF& box, const FieldFace& face, const ThemedWidget::Look& look,
                   bool focused, bool ring);

} // namespace nimbrel
