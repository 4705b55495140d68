// The keyed list's scroll position: it follows the anchored end while scrolled
// to it, and otherwise the rows in sight, so that rows arriving, growing or
// being measured outside them move nothing the user sees.
#include "ui/kit/KeyedList.h"

#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace nimbrel {

int KeyedList::scroll() const
{
    return verticalScrollBar()->value();
}

int KeyedList::contentTop() const
{
    const int spare = anchor_ == Anchor::bottom ? std::max(0, viewport()->height() - contentHeight()) : 0;
    return padding_.top() + spare;
}

std::pair<int, int> KeyedList::sight(int margin) const
{
    if (!sizedToRows_) {
        const int top = scroll() - contentTop();
        return {top - margin, top + viewport()->height() + margin};
    }
    // The part of the viewport that every widget around it leaves uncut.
    QRect shown = viewport()->rect();
    QPoint offset;
    for (const QWidget* at = viewport(); !at->isWindow() && at->parentWidget() != nullptr; at = at->parentWidget()) {
        offset += at->pos();
        shown &= at->parentWidget()->rect().translated(-offset);
    }
    if (shown.isEmpty())
        return {0, 0};
    return {shown.top() - contentTop() - margin, shown.bottom() + 1 - contentTop() + margin};
}

void KeyedList::updateScrollRange()
{
    if (sizedToRows_ && height() != contentHeight())
        setFixedHeight(contentHeight());
    const int page = viewport()->height();
    QScrollBar* bar = verticalScrollBar();
    ownScroll_ = true;
    bar->setPageStep(page);
    bar->setRange(0, scrolls_ ? std::max(0, contentHeight() - page) : 0);
    ownScroll_ = false;
    lastScroll_ = bar->value();
}

void KeyedList::setScroll(int value)
{
    ownScroll_ = true;
    verticalScrollBar()->setValue(value);
    ownScroll_ = false;
    lastScroll_ = scroll();
}

KeyedList::Pin KeyedList::pinHere() const
{
    const QScrollBar* bar = verticalScrollBar();
    if (anchor_ == Anchor::bottom)
        return bar->value() >= bar->maximum() ? Pin::bottom : Pin::none;
    return bar->value() <= 0 ? Pin::top : Pin::none;
}

void KeyedList::restoreScroll(Pin pin, const std::vector<Sighted>& sighted)
{
    updateScrollRange();
    const int end = verticalScrollBar()->maximum();
    if (pin != Pin::none) {
        setScroll(pin == Pin::bottom ? end : 0);
        return;
    }
    // The first row still listed keeps its place in the viewport.
    for (const Sighted& row : sighted) {
        if (const auto found = index_.find(row.key); found != index_.end()) {
            setScroll(std::clamp(contentTop() + offsets_[size_t(lineOf(*found))] - row.y, 0, end));
            return;
        }
    }
    // With every row in sight gone, as for another conversation, to the end.
    if (anchor_ == Anchor::bottom && !sighted.empty())
        setScroll(end);
}

void KeyedList::noteSighted()
{
    pin_ = pinHere();
    sighted_.clear();
    const int top = scroll() - contentTop();
    const int bottom = top + viewport()->height();
    for (int line = lineAt(top); line < lineCount() && offsets_[size_t(line)] < bottom; ++line) {
        for (int i = lineStart_[size_t(line)]; i < lineStart_[size_t(line) + 1]; ++i)
            sighted_.push_back({keys_[i], offsets_[size_t(line)] - top});
    }
}

void KeyedList::scrollContentsBy(int, int)
{
    if (ownScroll_)
        return;
    // Moved by the user or a caller: what is in sight moved with the scroll.
    const int moved = scroll() - lastScroll_;
    lastScroll_ = scroll();
    for (Sighted& row : sighted_)
        row.y -= moved;
    pin_ = pinHere();
    layoutRows();
}

void KeyedList::scrollToKey(const QString& key, int margin)
{
    showKey(key, margin, false);
}

void KeyedList::centreOnKey(const QString& key)
{
    showKey(key, 0, true);
}

void KeyedList::showKey(const QString& key, int margin, bool centre)
{
    const auto found = index_.find(key);
    if (found == index_.end())
        return;
    if (sizedToRows_) {
        // The scroll area around the list shows the row; the list follows it.
        if (!enclosing_ || !enclosing_->widget() || !enclosing_->widget()->isAncestorOf(this))
            return;
        const int line = lineOf(*found);
        const QRect row(0, contentTop() + offsets_[size_t(line)], viewport()->width(), lineHeights_[size_t(line)]);
        const QPoint middle = viewport()->mapTo(enclosing_->widget(), row.center());
        if (centre)
            enclosing_->ensureVisible(middle.x(), middle.y(), 0, enclosing_->viewport()->height() / 2);
        else
            enclosing_->ensureVisible(middle.x(), middle.y(), 0, row.height() / 2 + margin);
        layoutRows();
        return;
    }
    if (!scrolls_)
        return;
    // Twice: a row coming into sight is measured, and may then need more room.
    for (int round = 0; round < 2; ++round) {
        const int line = lineOf(*found);
        const int top = contentTop() + offsets_[size_t(line)];
        const int height = lineHeights_[size_t(line)];
        const int page = viewport()->height();
        int value = scroll();
        if (centre)
            value = top + height / 2 - page / 2;
        else if (top - margin < value)
            value = top - margin;
        else if (top + height + margin > value + page)
            value = top + height + margin - page;
        value = std::clamp(value, 0, verticalScrollBar()->maximum());
        if (value != scroll()) {
            setScroll(value);
            pin_ = Pin::none;
            sighted_ = {{key, top - value}};
        }
        layoutRows();
    }
}

void KeyedList::scrollToEnd()
{
    pin_ = Pin::bottom;
    layoutRows();
}

} // namespace nimbrel
