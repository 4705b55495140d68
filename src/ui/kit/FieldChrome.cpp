/*
 * Gives text fields their shared look: a palette derived from the theme, and the rounded box
 * behind the text. followFieldLook refreshes the caller's `look` and rebuilds the field's palette
 * from it; paintFieldBox later draws with the same kind of `look`, so box and text agree. The
 * palette leaves the field's own base transparent, which lets the box show through.
 */
#include "ui/kit/FieldChrome.h"

#include "base/Observation.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QPainterPath>

namespace nimbrel {

QPalette fieldPalette(QPalette palette, const ThemedWidget::Look& look)
{
    const QColor text = look.palette.primaryText();
    QColor selection = look.accent;
    selection.setAlphaF(0.32f);
    QColor dimmed = text;
    // Halves the alpha the text already has: 0.8 becomes 0.4.
    dimmed.setAlphaF(text.alphaF() * 0.5f);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        palette.setColor(group, QPalette::Text, disabled ? dimmed : text);
        palette.setColor(group, QPalette::WindowText, disabled ? dimmed : text);
        palette.setColor(group, QPalette::PlaceholderText, look.palette.mutedSymbol());
        palette.setColor(group, QPalette::Highlight, selection);
        palette.setColor(group, QPalette::HighlightedText, text);
        palette.setColor(group, QPalette::Base, Qt::transparent);
        palette.setColor(group, QPalette::Window, Qt::transparent);
    }
    return palette;
}

void followFieldLook(QWidget* field, Theme& theme, ThemedWidget::Look& look)
{
    // The closure keeps references to `theme` and `look`, so both must live as long as the binding
    // on `field`.
    bind(field, [field, &theme, &look] {
        look = lookOf(theme);
        field->setPalette(fieldPalette(field->palette(), look));
        field->update();
        // An editor paints its text on its viewport.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(field))
            area->viewport()->update();
    });
}

void paintFieldBox(QPainter& painter, const QRectF& box, const FieldFace& face, const ThemedWidget::Look& look,
                   bool focused, bool ring)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(box, face.radius, face.radius);
    painter.fillPath(path, look.palette.controlWash());
    painter.setBrush(Qt::NoBrush);
    // A bordered face shows focus by its accent edge alone; `ring` counts only without a border.
    if (face.bordered && focused) {
        painter.setPen(QPen(look.accent, 1.5));
        // Inset by half the 1.5 pen, so the stroke stays inside `box`; a radius of 8 becomes 7.25
        // to stay concentric.
        painter.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), face.radius - 0.75, face.radius - 0.75);
    } else if (face.bordered) {
        QColor edge = look.palette.primaryText();
        edge.setAlphaF(0.12f);
        painter.setPen(QPen(edge, 1));
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), face.radius - 0.5, face.radius - 0.5);
    } else if (ring) {
        // Inside the box: a field fills its row to the edge.
        paintFocusRing(painter, box, face.radius, look.accent, RingSide::inside);
    }
    painter.restore();
}

} // namespace nimbrel
