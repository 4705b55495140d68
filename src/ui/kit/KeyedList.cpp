#include "ui/kit/KeyedList.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextEdit>
#include <QWheelEvent>

#include <algorithm>

namespace nimbrel {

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
    rebuildOffsets();
}

KeyedList::~KeyedList() = default;

int KeyedList::columns() const
{
    if (minimumCell_ <= 0)
        return 1;
    const int width = viewport()->width();
    return std::max(1, (width + spacing_) / (minimumCell_ + spacing_));
}

int KeyedList::cellWidth() const
{
    const int width = viewport()->width();
    if (minimumCell_ <= 0)
        return width;
    const int count = columns();
    return std::max(1, (width - (count - 1) * spacing_) / count);
}

int KeyedList::lineAt(int y) const
{
    const auto line = int(std::upper_bound(offsets_.begin(), offsets_.end(), y) - offsets_.begin()) - 1;
    return std::clamp(line, 0, std::max(0, lineCount() - 1));
}

int KeyedList::lineCount() const
{
    const int count = columns();
    return (int(keys_.size()) + count - 1) / count;
}

void KeyedList::setKeys(QList<QString> keys)
{
    // The first visible row anchors the scroll position, unless at the top.
    const int scroll = verticalScrollBar()->value();
    QString anchor;
    int anchorOffset = 0;
    if (scroll > 0 && !keys_.isEmpty()) {
        const int index = lineAt(scroll) * columns();
        anchor = keys_.value(index);
        anchorOffset = offsets_[size_t(lineOf(index))] - scroll;
    }

    keys_ = std::move(keys);
    index_.clear();
    index_.reserve(keys_.size());
    for (int i = 0; i < keys_.size(); ++i)
        index_.insert(keys_[i], i);
    for (auto it = rows_.begin(); it != rows_.end();) {
        if (!index_.contains(it.key()) || !it.value()) {
            if (it.value()) {
                it.value()->hide();
                it.value()->deleteLater();
            }
            heights_.remove(it.key());
            it = rows_.erase(it);
            continue;
        }
        if (rowsFactory_.update)
            rowsFactory_.update(it.value(), it.key());
        ++it;
    }
    for (auto it = heights_.begin(); it != heights_.end();)
        it = index_.contains(it.key()) ? std::next(it) : heights_.erase(it);
    rebuildOffsets();
    updateScrollRange();
    if (const auto found = index_.find(anchor); !anchor.isEmpty() && found != index_.end())
        verticalScrollBar()->setValue(offsets_[size_t(lineOf(*found))] - anchorOffset);
    scheduleLayout();
}

void KeyedList::setScrolls(bool scrolls)
{
    scrolls_ = scrolls;
    setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    updateScrollRange();
    scheduleLayout();
}

void KeyedList::setGrid(int minimumCell, int spacing)
{
    minimumCell_ = std::max(0, minimumCell);
    spacing_ = std::max(0, spacing);
    heights_.clear();
    rebuildOffsets();
    updateScrollRange();
    scheduleLayout();
}

void KeyedList::setEstimatedRowHeight(int height)
{
    estimatedHeight_ = std::max(1, height);
    rebuildOffsets();
    updateScrollRange();
    scheduleLayout();
}

void KeyedList::rebuildOffsets()
{
    const int lines = lineCount();
    offsets_.assign(size_t(lines) + 1, 0);
    if (minimumCell_ > 0) {
        const int cell = cellWidth();
        for (int line = 0; line < lines; ++line)
            offsets_[size_t(line) + 1] = offsets_[size_t(line)] + cell + (line + 1 < lines ? spacing_ : 0);
        return;
    }
    for (int line = 0; line < lines; ++line)
        offsets_[size_t(line) + 1] = offsets_[size_t(line)] + heights_.value(keys_[line], estimatedHeight_);
}

void KeyedList::updateScrollRange()
{
    const int total = offsets_.back();
    const int page = viewport()->height();
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(page);
    bar->setRange(0, scrolls_ ? std::max(0, total - page) : 0);
}

void KeyedList::scheduleLayout()
{
    if (layoutPending_)
        return;
    layoutPending_ = true;
    QMetaObject::invokeMethod(this, [this] {
        if (layoutPending_)
            layoutRows();
    }, Qt::QueuedConnection);
}

void KeyedList::layoutNow()
{
    layoutRows();
}

int KeyedList::measure(QWidget* row) const
{
    const int width = cellWidth();
    const int wanted = row->hasHeightForWidth() ? row->heightForWidth(width) : row->sizeHint().height();
    return std::max(1, std::clamp(wanted, row->minimumHeight(), row->maximumHeight()));
}

QWidget* KeyedList::ensureRow(const QString& key)
{
    if (QWidget* row = rows_.value(key))
        return row;
    QWidget* row = rowsFactory_.make(key);
    row->setParent(viewport());
    row->installEventFilter(this);
    placeInFocusChain(row);
    rows_.insert(key, row);
    return row;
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
    if (layingOut_)
        return;
    layingOut_ = true;
    const int count = columns();
    const int cell = cellWidth();
    // Measuring a row can move those after it; a second pass settles them.
    for (int pass = 0; pass < 2; ++pass) {
        const int top = verticalScrollBar()->value();
        const int bottom = top + viewport()->height();
        const int firstLine = lineAt(top);
        QSet<QString> visible;
        bool remeasured = false;
        for (int line = firstLine; line < lineCount() && offsets_[size_t(line)] < bottom; ++line) {
            for (int column = 0; column < count; ++column) {
                const int index = line * count + column;
                if (index >= keys_.size())
                    break;
                const QString& key = keys_[index];
                QWidget* row = ensureRow(key);
                visible.insert(key);
                if (minimumCell_ == 0) {
                    const int height = measure(row);
                    if (heights_.value(key, -1) != height) {
                        heights_.insert(key, height);
                        remeasured = true;
                    }
                }
            }
        }
        if (remeasured) {
            rebuildOffsets();
            updateScrollRange();
            if (pass == 0)
                continue;
        }
        for (auto it = rows_.begin(); it != rows_.end();) {
            QWidget* row = it.value();
            const int index = index_.value(it.key());
            if (!visible.contains(it.key()) && !holdsFocus(row) && !holdsDraft(row)) {
                row->hide();
                row->deleteLater();
                it = rows_.erase(it);
                continue;
            }
            const int line = lineOf(index);
            const int x = minimumCell_ > 0 ? (index % count) * (cell + spacing_) : 0;
            const int y = offsets_[size_t(line)] - top;
            const int height = minimumCell_ > 0 ? cell : offsets_[size_t(line) + 1] - offsets_[size_t(line)];
            row->setGeometry(x, y, cell, height);
            if (!row->isVisible())
                row->show();
            ++it;
        }
        break;
    }
    layingOut_ = false;
}

void KeyedList::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (minimumCell_ == 0 && event->oldSize().width() != event->size().width())
        heights_.clear(); // heights depend on the width
    rebuildOffsets();
    updateScrollRange();
    layoutRows();
}

void KeyedList::scrollContentsBy(int, int)
{
    layoutRows();
}

void KeyedList::wheelEvent(QWheelEvent* event)
{
    if (!scrolls_) {
        event->ignore();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

bool KeyedList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == backEntry_ && event->type() == QEvent::FocusIn) {
        const bool back = static_cast<QFocusEvent*>(event)->reason() == Qt::BacktabFocusReason;
        if (!(back ? enter(false) : leave(true)))
            setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return false;
    }
    // A row whose content changed its size asks for a new measurement.
    if (event->type() == QEvent::LayoutRequest && rows_.contains(keyOf(qobject_cast<QWidget*>(watched))))
        scheduleLayout();
    return QAbstractScrollArea::eventFilter(watched, event);
}

QString KeyedList::keyOf(const QWidget* widget) const
{
    for (const QWidget* at = widget; at != nullptr; at = at->parentWidget()) {
        if (at->parentWidget() == viewport()) {
            for (auto it = rows_.begin(); it != rows_.end(); ++it) {
                if (it.value() == at)
                    return it.key();
            }
            return {};
        }
    }
    return {};
}

void KeyedList::scrollToKey(const QString& key, int margin)
{
    const auto found = index_.find(key);
    if (found == index_.end() || !scrolls_)
        return;
    const int line = lineOf(*found);
    const int top = offsets_[size_t(line)] - margin;
    const int bottom = offsets_[size_t(line) + 1] + margin;
    QScrollBar* bar = verticalScrollBar();
    const int page = viewport()->height();
    if (top < bar->value())
        bar->setValue(top);
    else if (bottom > bar->value() + page)
        bar->setValue(bottom - page);
    layoutRows();
}

} // namespace nimbrel
