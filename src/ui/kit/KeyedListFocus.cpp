// The keyed list and the keyboard: Tab, Shift-Tab and the arrow keys walk the
// rows in list order (Up and Down by line), and focus landing on a row
// scrolls it into view.
#include "ui/kit/KeyedList.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

#include <algorithm>

namespace nimbrel {

namespace {
bool takesTab(const QWidget* widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) && widget->focusProxy() == nullptr;
}

bool canFocusNow(const QWidget* widget)
{
    return takesTab(widget) && widget->isEnabled() && widget->isVisibleTo(widget->window());
}

// The row and its descendants that Tab stops at, in focus-chain order.
QList<QWidget*> tabStopsOf(QWidget* row)
{
    QList<QWidget*> stops;
    if (takesTab(row))
        stops.append(row);
    for (QWidget* w = row->nextInFocusChain(); w != row; w = w->nextInFocusChain()) {
        if (row->isAncestorOf(w) && takesTab(w))
            stops.append(w);
    }
    return stops;
}

QPoint centreIn(const QWidget* widget, const QWidget* area)
{
    return widget->mapTo(area, widget->rect().center());
}
} // namespace

void KeyedList::placeInFocusChain(QWidget* row)
{
    // Right after the list and before the back entry, wherever the row was
    // made: Tab from the widget before the list reaches the list, Shift-Tab
    // from the widget after it reaches the back entry, never a stray row.
    QWidget* previous = this;
    for (QWidget* stop : tabStopsOf(row)) {
        QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
}

void KeyedList::onFocusChanged(QWidget* old, QWidget* now)
{
    if (!scrolls_ || now == nullptr || !isAncestorOf(now))
        return;
    const QString key = keyOf(now);
    // Moving between the controls of one row does not scroll again.
    if (key.isEmpty() || (old != nullptr && keyOf(old) == key))
        return;
    scrollToKey(key);
}

bool KeyedList::focusAt(int at, int step, bool byLine, const Pick& pick, Qt::FocusReason reason)
{
    // Rows without a control are passed over; a bounded walk keeps a key press cheap.
    const int end = byLine ? lineCount() : int(keys_.size());
    for (int tries = 0; tries < 64 && at >= 0 && at < end; ++tries, at += step) {
        const int first = byLine ? lineStart_[size_t(at)] : at;
        const int last = byLine ? lineStart_[size_t(at) + 1] : at + 1;
        scrollToKey(keys_[first]);
        for (int i = first; i < last; ++i)
            ensureRow(keys_[i]);
        layoutRows();
        QList<QWidget*> controls;
        for (int i = first; i < last; ++i) {
            if (QWidget* row = rowWidget(keys_[i]))
                controls += tabStopsOf(row);
        }
        controls.removeIf([](const QWidget* w) { return !canFocusNow(w); });
        if (!controls.isEmpty()) {
            pick(controls)->setFocus(reason);
            return true;
        }
    }
    return false;
}

bool KeyedList::enter(bool forward)
{
    if (keys_.isEmpty())
        return false;
    const Pick end = [forward](const QList<QWidget*>& controls) {
        return forward ? controls.first() : controls.last();
    };
    // Sized to its rows, the list is part of a page: Tab goes in at its first row, Shift-Tab at its last.
    if (sizedToRows_)
        return focusAt(forward ? 0 : int(keys_.size()) - 1, forward ? 1 : -1, false, end,
                       forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // The first line whose top is in sight, or the last whose bottom is.
    const int top = scroll() - contentTop();
    const int bottom = top + viewport()->height();
    int line = lineAt(forward ? top : bottom - 1);
    if (forward && offsets_[size_t(line)] < top && line + 1 < lineCount() && offsets_[size_t(line) + 1] < bottom)
        ++line;
    if (!forward && offsets_[size_t(line)] + lineHeights_[size_t(line)] > bottom && line > lineAt(top))
        --line;
    const int index = forward ? lineStart_[size_t(line)] : lineStart_[size_t(line) + 1] - 1;
    return focusAt(index, forward ? 1 : -1, false, end, forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

bool KeyedList::leave(bool forward)
{
    QWidget* from = forward ? backEntry_ : this;
    for (QWidget* w = forward ? from->nextInFocusChain() : from->previousInFocusChain(); w != from;
         w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (w != this && !isAncestorOf(w) && canFocusNow(w)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

bool KeyedList::moveFocus(int step, bool vertical)
{
    const QWidget* focus = QApplication::focusWidget();
    const QString key = keyOf(focus);
    if (key.isEmpty())
        return false;
    // Up and Down go by line, past section rows, Left and Right by cell.
    const int index = index_.value(key);
    const int at = vertical ? lineOf(index) + step : index + step;
    if (at < 0 || at >= (vertical ? lineCount() : int(keys_.size())))
        return true; // at the first or last row: stay, and do not scroll
    // Like directional focus: the control nearest across the way of travel.
    const QPoint from = centreIn(focus, viewport());
    const auto across = [this, from, vertical](const QWidget* w) {
        const QPoint centre = centreIn(w, viewport());
        return vertical ? std::abs(centre.x() - from.x()) : std::abs(centre.y() - from.y());
    };
    const Pick nearest = [&across](const QList<QWidget*>& controls) {
        return *std::min_element(controls.begin(), controls.end(),
                                 [&across](const QWidget* a, const QWidget* b) { return across(a) < across(b); });
    };
    focusAt(at, step, vertical, nearest, Qt::OtherFocusReason);
    return true;
}

bool KeyedList::focusNextPrevChild(bool next)
{
    QWidget* focus = QApplication::focusWidget();
    const QString key = keyOf(focus);
    if (key.isEmpty()) {
        // On the list itself: into its rows, or on past them.
        if (focus == this && next && enter(true))
            return true;
        return leave(next) || QAbstractScrollArea::focusNextPrevChild(next);
    }
    QWidget* row = rowWidget(key);
    // Within the row, the row's own chain decides.
    for (QWidget* w = next ? focus->nextInFocusChain() : focus->previousInFocusChain(); w != focus;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (!(w == row || row->isAncestorOf(w)))
            break;
        if (canFocusNow(w)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    const Pick end = [next](const QList<QWidget*>& controls) { return next ? controls.first() : controls.last(); };
    if (focusAt(index_.value(key) + (next ? 1 : -1), next ? 1 : -1, false, end,
                next ? Qt::TabFocusReason : Qt::BacktabFocusReason))
        return true;
    return leave(next) || QAbstractScrollArea::focusNextPrevChild(next);
}

void KeyedList::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Tab from the widget before the list goes on into its first visible row.
    if (event->reason() == Qt::TabFocusReason)
        enter(true);
}

void KeyedList::keyPressEvent(QKeyEvent* event)
{
    int step = 0;
    bool vertical = true;
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        const bool grid = minimumCell_ > 0;
        switch (event->key()) {
        case Qt::Key_Up: step = -1; break;
        case Qt::Key_Down: step = 1; break;
        case Qt::Key_Left: step = grid ? -1 : 0; vertical = false; break;
        case Qt::Key_Right: step = grid ? 1 : 0; vertical = false; break;
        default: break;
        }
    }
    if (step != 0 && moveFocus(step, vertical)) {
        event->accept();
        return;
    }
    // On the list itself, or another key: the arrows and page keys scroll.
    QAbstractScrollArea::keyPressEvent(event);
}

} // namespace nimbrel
