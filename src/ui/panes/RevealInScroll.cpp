/*
 * Scrolls the nearest enclosing scroll area vertically, just far enough to show a widget with a
 * margin around it, and does nothing without such an area.
 */
#include "ui/panes/RevealInScroll.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace nimbrel {

void revealInScroll(QWidget* widget, int margin)
{
    QAbstractScrollArea* area = nullptr;
    for (QWidget* at = widget->parentWidget(); at != nullptr && area == nullptr; at = at->parentWidget())
        area = qobject_cast<QAbstractScrollArea*>(at);
    if (area == nullptr || !area->viewport()->isAncestorOf(widget))
        return;
    QWidget* viewport = area->viewport();
    const int top = widget->mapTo(viewport, QPoint(0, 0)).y() - margin;
    const int bottom = top + widget->height() + 2 * margin;
    QScrollBar* bar = area->verticalScrollBar();
    // With a viewport 200 high, top 170 and bottom 220 scroll by 20. The min keeps a widget taller
    // than the viewport from losing its top edge.
    if (top < 0)
        bar->setValue(bar->value() + top);
    else if (bottom > viewport->height())
        bar->setValue(bar->value() + std::min(top, bottom - viewport->height()));
}

} // namespace nimbrel
