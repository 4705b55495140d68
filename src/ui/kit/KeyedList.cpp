/*
 * Arranges keyed rows in lines, builds their widgets as the lines come into sight and holds the
 * scroll position while heights change. The setters rebuild the line tables, restore the scroll
 * and queue a layout, so several changes in one turn cost one pass over the widgets. That layout
 * builds and measures until the heights settle, then places or drops the widgets and notes what is
 * in sight for the next restore. The line tables and the key index must describe the current keys
 * before any row is looked up in them.
 */
#include "ui/kit/KeyedList.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QWheelEvent>

#include <algorithm>

namespace nimbrel {

namespace {
// How far beyond the sight a list sized to its rows builds them.
constexpr int sightMargin = 120;
} // namespace

KeyedList::KeyedList(Rows rows, QWidget* parent)
    : QAbstractScrollArea(parent)
    , rowsFactory_(std::move(rows))
    , backEntry_(new QWidget(this))
{
    backEntry_->setFocusPolicy(Qt::TabFocus);
    backEntry_->setGeometry(0, 0, 0, 0);
    backEntry_->installEventFilter(this);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(20);
    connect(qApp, &QApplication::focusChanged, this, &KeyedList::onFocusChanged);
    // With no keys yet this leaves a single 0 in lineStart_ and offsets_, so lineCount() and
    // contentHeight() work before the first setKeys().
    rebuildLines();
}

KeyedList::~KeyedList()
{
    // The rows go after this part of the list: a focused one handing on the focus must not reach it.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

int KeyedList::contentWidth() const
{
    return std::max(1, viewport()->width() - padding_.left() - padding_.right());
}

int KeyedList::columns() const
{
    if (minimumCell_ <= 0)
        return 1;
    // A line of n cells has n - 1 gaps, so one gap is added to the width before dividing. With 350
    // of width, cells of at least 100 and gaps of 10, 360 / 110 gives 3 columns, and cellWidth()
    // shares out the remaining 330 as 110 each.
    return std::max(1, (contentWidth() + spacing_) / (minimumCell_ + spacing_));
}

int KeyedList::cellWidth() const
{
    const int count = columns();
    return std::max(1, (contentWidth() - (count - 1) * spacing_) / count);
}

bool KeyedList::isCell(int index) const
{
    return minimumCell_ > 0 && !sections_[size_t(index)];
}

int KeyedList::lineOf(int index) const
{
    return int(std::upper_bound(lineStart_.begin(), lineStart_.end(), index) - lineStart_.begin()) - 1;
}

int KeyedList::lineAt(int y) const
{
    const auto line = int(std::upper_bound(offsets_.begin(), offsets_.end(), y) - offsets_.begin()) - 1;
    // A y in the gap below a line counts as that line. A y above the first or beyond the last is
    // held to the nearest one; an empty list answers 0, so callers still compare with lineCount().
    return std::clamp(line, 0, std::max(0, lineCount() - 1));
}

int KeyedList::contentHeight() const
{
    return padding_.top() + offsets_.back() + padding_.bottom();
}

void KeyedList::setKeys(QList<QString> keys)
{
    keys_ = std::move(keys);
    index_.clear();
    index_.reserve(keys_.size());
    sections_.assign(size_t(keys_.size()), false);
    for (int i = 0; i < keys_.size(); ++i) {
        // Keys must be unique: for a repeated one the later index replaces the earlier, and its
        // single widget is placed there.
        index_.insert(keys_[i], i);
        if (rowsFactory_.isSection)
            sections_[size_t(i)] = rowsFactory_.isSection(keys_[i]);
    }
    std::vector<QPointer<QWidget>> leaving;
    for (auto it = rows_.begin(); it != rows_.end();) {
        QWidget* row = it.value().widget;
        // A widget deleted elsewhere leaves a null pointer here; its entry goes too, and
        // ensureRow() makes the row again when it is in sight.
        if (!index_.contains(it.key()) || !row) {
            if (row)
                leaving.push_back(row);
            it = rows_.erase(it);
            continue;
        }
        if (rowsFactory_.update) {
            rowsFactory_.update(row, it.key());
            // The new content may ask for another height; until the next layout measures it, the
            // old one in heights_ stands.
            it.value().measured = false;
        }
        ++it;
    }
    for (auto it = heights_.begin(); it != heights_.end();)
        it = index_.contains(it.key()) ? std::next(it) : heights_.erase(it);
    relayout();
    letGo(leaving);
}

void KeyedList::remakeRows()
{
    std::vector<QPointer<QWidget>> leaving;
    for (const Row& row : std::as_const(rows_)) {
        if (row.widget)
            leaving.push_back(row.widget);
    }
    rows_.clear();
    relayout();
    letGo(leaving);
}

void KeyedList::letGo(const std::vector<QPointer<QWidget>>& leaving)
{
    for (const QPointer<QWidget>& row : leaving) {
        if (row) {
            row->hide();
            row->deleteLater();
        }
    }
}

void KeyedList::setAnchor(Anchor anchor)
{
    anchor_ = anchor;
    pin_ = anchor == Anchor::bottom ? Pin::bottom : pinHere();
    relayout();
}

void KeyedList::setScrolls(bool scrolls)
{
    scrolls_ = scrolls;
    setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    relayout();
}

void KeyedList::setSizedToRows(bool sized)
{
    sizedToRows_ = sized;
    setScrolls(!sized);
    setSizePolicy(QSizePolicy::Preferred, sized ? QSizePolicy::Fixed : QSizePolicy::Expanding);
}

void KeyedList::watchEnclosingScroll()
{
    // Asked at each layout, so a list moved to another page lets go of the old scroll area and
    // finds the nearest one around it again.
    if (enclosing_ && enclosing_->isAncestorOf(this))
        return;
    if (enclosing_) {
        disconnect(enclosing_->verticalScrollBar(), nullptr, this, nullptr);
        enclosing_->viewport()->removeEventFilter(this);
    }
    enclosing_ = nullptr;
    enclosingViewport_ = nullptr;
    for (QWidget* at = parentWidget(); at != nullptr; at = at->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(at)) {
            enclosing_ = area;
            break;
        }
    }
    if (!enclosing_)
        return;
    // At once, not next turn: the rows coming into sight are there for the frame that shows them.
    connect(enclosing_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { layoutRows(); });
    enclosingViewport_ = enclosing_->viewport();
    enclosingViewport_->installEventFilter(this);
}

void KeyedList::setGrid(int minimumCell, int spacing)
{
    minimumCell_ = std::max(0, minimumCell);
    spacing_ = std::max(0, spacing);
    // Cells are marked as measured without a height being taken, so turning a grid into a list
    // must measure its rows anew.
    markUnmeasured();
    relayout();
}

void KeyedList::setSpacing(int spacing)
{
    spacing_ = std::max(0, spacing);
    relayout();
}

void KeyedList::setPadding(QMargins padding)
{
    padding_ = padding;
    markUnmeasured();
    relayout();
}

void KeyedList::setEstimatedRowHeight(int height)
{
    estimatedHeight_ = std::max(1, height);
    relayout();
}

void KeyedList::rebuildLines()
{
    // A section row has a line to itself; cells fill lines of `columns`.
    const int count = columns();
    const auto size = int(keys_.size());
    lineStart_.clear();
    // Starting as a full line makes the first cell open one, and the reset after a section does
    // the same for the cells below it. With 3 columns, a section, four cells, a section and one
    // cell give the starts {0, 1, 4, 5, 6}, closed by the 7 pushed at the end.
    int filled = count;
    for (int i = 0; i < size; ++i) {
        if (!isCell(i)) {
            lineStart_.push_back(i);
            filled = count;
            continue;
        }
        if (filled == count) {
            lineStart_.push_back(i);
            filled = 0;
        }
        ++filled;
    }
    lineStart_.push_back(size);

    const int lines = lineCount();
    const int cell = cellWidth();
    lineHeights_.resize(size_t(lines));
    offsets_.assign(size_t(lines) + 1, 0);
    for (int line = 0; line < lines; ++line) {
        const int first = lineStart_[size_t(line)];
        const int height = isCell(first) ? cell : heights_.value(keys_[first], estimatedHeight_);
        lineHeights_[size_t(line)] = height;
        // The gap is counted between lines only, so the last offset is the bottom of the last
        // line. Two rows of 44 with a spacing of 8 give {0, 52, 96}.
        offsets_[size_t(line) + 1] = offsets_[size_t(line)] + height + (line + 1 < lines ? spacing_ : 0);
    }
}

void KeyedList::setLineHeight(int line, int height)
{
    const int delta = height - lineHeights_[size_t(line)];
    if (delta == 0)
        return;
    lineHeights_[size_t(line)] = height;
    // The line's own top stays; only the tops below it and the closing bottom move, which spares a
    // full rebuild for each measured row.
    for (auto at = offsets_.begin() + line + 1; at != offsets_.end(); ++at)
        *at += delta;
}

void KeyedList::relayout()
{
    rebuildLines();
    restoreScroll(pin_, sighted_);
    scheduleLayout();
}

void KeyedList::scheduleLayout()
{
    if (layoutPending_)
        return;
    layoutPending_ = true;
    QMetaObject::invokeMethod(this, [this] {
        // layoutRows() clears the flag, so a layout made directly in the meantime turns this
        // queued call into nothing.
        if (layoutPending_)
            layoutRows();
    }, Qt::QueuedConnection);
}

void KeyedList::layoutNow()
{
    markUnmeasured();
    layoutRows();
}

int KeyedList::measure(QWidget* row) const
{
    const int width = contentWidth();
    const int wanted = row->hasHeightForWidth() ? row->heightForWidth(width) : row->sizeHint().height();
    // A plain widget without a layout hints at -1, which ends as its minimum height or 1. A row's
    // own minimum and maximum win over what it asks for.
    return std::max(1, std::clamp(wanted, row->minimumHeight(), row->maximumHeight()));
}

QWidget* KeyedList::ensureRow(const QString& key)
{
    if (QWidget* row = rows_.value(key).widget)
        return row;
    // The factory must return a widget. Parenting it to the viewport hands its ownership to Qt and
    // is how keyOf() later recognises a row; the filter lets its layout requests reach the list.
    QWidget* row = rowsFactory_.make(key);
    row->setParent(viewport());
    row->installEventFilter(this);
    placeInFocusChain(row);
    rows_.insert(key, {row, false});
    return row;
}

void KeyedList::markUnmeasured()
{
    for (Row& row : rows_)
        row.measured = false;
}

bool KeyedList::holdsFocus(const QWidget* row) const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && (focus == row || row->isAncestorOf(focus));
}

bool KeyedList::holdsDraft(const QWidget* row)
{
    const auto lines = row->findChildren<QLineEdit*>();
    for (const QLineEdit* field : lines) {
        // Both conditions count: text set with setText() is not modified, and a field typed into
        // and emptied again holds nothing to lose.
        if (field->isModified() && !field->text().isEmpty())
            return true;
    }
    const auto texts = row->findChildren<QTextEdit*>();
    for (const QTextEdit* field : texts) {
        if (field->document()->isModified() && !field->document()->isEmpty())
            return true;
    }
    const auto plains = row->findChildren<QPlainTextEdit*>();
    for (const QPlainTextEdit* field : plains) {
        if (field->document()->isModified() && !field->document()->isEmpty())
            return true;
    }
    return false;
}

void KeyedList::layoutRows()
{
    layoutPending_ = false;
    // Building, sizing and showing rows can send events that lead back here; the inner call
    // returns, so rows_ does not change under the loops of the outer one.
    if (layingOut_)
        return;
    layingOut_ = true;
    if (sizedToRows_)
        watchEnclosingScroll();
    // What was in sight stays where it was while rows are built and measured;
    // each pass may bring more rows into sight, so it goes on until none moves.
    const Pin pin = pin_;
    const std::vector<Sighted> sighted = sighted_;
    for (int pass = 0;; ++pass) {
        restoreScroll(pin, sighted);
        // When no height changed, the offsets are those the scroll was just restored against, so
        // no further restore is needed.
        if (!buildAndMeasure())
            break;
        // This is the eighth pass, and it changed a height too: the scroll is restored once more
        // for the new offsets, and the turn is not held up any longer.
        if (pass == 7) {
            restoreScroll(pin, sighted);
            scheduleLayout(); // the rest next turn
            break;
        }
    }
    placeRows();
    noteSighted();
    layingOut_ = false;
}

bool KeyedList::buildAndMeasure()
{
    const auto [top, bottom] = sight(sizedToRows_ ? sightMargin : 0);
    // The span is judged by the heights known so far. In a view of 100 at scroll 0, without gaps,
    // rows estimated at 44 start at 0, 44 and 88, so three are built. If they measure 20 each, the
    // fourth moves up to 60 and the next pass builds it.
    for (int line = lineAt(top); line < lineCount() && offsets_[size_t(line)] < bottom; ++line) {
        for (int i = lineStart_[size_t(line)]; i < lineStart_[size_t(line) + 1]; ++i)
            ensureRow(keys_[i]);
    }
    bool changed = false;
    // Goes over all built rows, not just those in sight: one kept for its focus or draft also
    // shifts the lines below it when its height changes.
    for (auto it = rows_.begin(); it != rows_.end(); ++it) {
        Row& row = it.value();
        if (row.measured || !row.widget)
            continue;
        row.measured = true;
        // An unknown key would read as index 0, so rows_ may hold only keys from keys_; setKeys()
        // drops the others before any layout.
        const int index = index_.value(it.key());
        if (isCell(index))
            continue;
        const int height = measure(row.widget);
        heights_.insert(it.key(), height);
        const int line = lineOf(index);
        if (lineHeights_[size_t(line)] != height) {
            setLineHeight(line, height);
            changed = true;
        }
    }
    return changed;
}

void KeyedList::placeRows()
{
    // Rows built ahead stay until they are twice as far off.
    const auto [sightTop, sightBottom] = sight(sizedToRows_ ? 2 * sightMargin : 0);
    const int top = scroll() - contentTop();
    const int cell = cellWidth();
    const int width = contentWidth();
    for (auto it = rows_.begin(); it != rows_.end();) {
        QWidget* row = it.value().widget;
        const int index = index_.value(it.key());
        const int line = lineOf(index);
        const int y = offsets_[size_t(line)];
        const int height = lineHeights_[size_t(line)];
        const bool inSight = y < sightBottom && y + height > sightTop;
        // A row that holds the focus is not dropped here, so hiding one does not hand the focus on
        // in the middle of the loop.
        if (!row || (!inSight && !holdsFocus(row) && !holdsDraft(row))) {
            if (row) {
                row->hide();
                row->deleteLater();
            }
            it = rows_.erase(it);
            continue;
        }
        const int column = isCell(index) ? index - lineStart_[size_t(line)] : 0;
        // Offsets count from the first line's top, and subtracting top turns them into viewport
        // positions: at scroll 100 with the content starting at 10, an offset of 300 lands at 210.
        row->setGeometry(padding_.left() + column * (cell + spacing_), y - top, isCell(index) ? cell : width,
                         height);
        if (!row->isVisible())
            row->show();
        ++it;
    }
}

void KeyedList::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (event->oldSize().width() != event->size().width())
        markUnmeasured(); // heights depend on the width
    // The number of columns and the cell size follow the width, so the lines are made anew before
    // rows are placed by them.
    rebuildLines();
    layoutRows();
}

bool KeyedList::viewportEvent(QEvent* event)
{
    // A row without a layout of its own that changed its size asks here.
    if (event->type() == QEvent::LayoutRequest) {
        // The request reaches the viewport without naming the row that asked, so every row is
        // measured again.
        markUnmeasured();
        scheduleLayout();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void KeyedList::wheelEvent(QWheelEvent* event)
{
    if (!scrolls_) {
        // Left unaccepted, the wheel goes on to the parent, where a scroll area around the list
        // can use it.
        event->ignore();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

bool KeyedList::eventFilter(QObject* watched, QEvent* event)
{
    if (enclosingViewport_ && watched == enclosingViewport_) {
        // A taller page can bring more rows into sight without the list itself being resized.
        if (event->type() == QEvent::Resize)
            scheduleLayout();
        return false;
    }
    if (watched == backEntry_ && event->type() == QEvent::FocusIn) {
        // Backtab means the focus comes from beyond the list and enters it backwards; any other
        // reason is taken as leaving forwards past the rows. If that call answers false, the list
        // takes the focus itself.
        const bool back = static_cast<QFocusEvent*>(event)->reason() == Qt::BacktabFocusReason;
        if (!(back ? enter(false) : leave(true)))
            setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return false;
    }
    // A row whose content changed its size asks for a new measurement.
    if (event->type() == QEvent::LayoutRequest) {
        if (const auto found = rows_.find(keyOf(qobject_cast<QWidget*>(watched))); found != rows_.end()) {
            found->measured = false;
            scheduleLayout();
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

QString KeyedList::keyOf(const QWidget* widget) const
{
    for (const QWidget* at = widget; at != nullptr; at = at->parentWidget()) {
        // Only a direct child of the viewport can be a row, so a control deep inside one climbs to
        // it first. A widget outside the viewport, or null, ends with an empty text.
        if (at->parentWidget() == viewport()) {
            for (auto it = rows_.begin(); it != rows_.end(); ++it) {
                if (it.value().widget == at)
                    return it.key();
            }
            return {};
        }
    }
    return {};
}

} // namespace nimbrel
