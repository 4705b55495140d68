#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

namespace nimbrel {

// The one list of every pane, and its grid: real row widgets, keyed, of which
// only the visible ones exist, plus any row that holds keyboard focus or a
// draft (text typed into a field of the row). An update keeps each row whose
// key stays, so focus, caret, drafts and the scroll position (anchored on the
// first visible row) survive it. When focus moves onto a row, the list
// scrolls just far enough to show the row with a margin. The keyboard walks
// the rows in list order, building the next row when it is not there yet:
// Tab and Shift-Tab through every control, the arrow keys to the nearest
// control of the row above or below (and in a grid beside). Tab enters the
// list at its first visible row, Shift-Tab at its last; a list whose rows
// hold no control takes focus itself and scrolls by the arrow and page keys.
class KeyedList : public QAbstractScrollArea {
    Q_OBJECT
public:
    struct Rows {
        std::function<QWidget*(const QString& key)> make;
        // Called on each kept row after an update; may be empty.
        std::function<void(QWidget* row, const QString& key)> update;
    };

    static constexpr int followMargin = 12;

    explicit KeyedList(Rows rows, QWidget* parent = nullptr);
    ~KeyedList() override;

    void setKeys(QList<QString> keys);
    const QList<QString>& keys() const { return keys_; }

    // False: a plain column cut off at the edge, never scrolled.
    void setScrolls(bool scrolls);
    bool scrolls() const { return scrolls_; }
    // A grid of square cells at least `minimumCell` wide; 0 makes it a list.
    void setGrid(int minimumCell, int spacing);
    // Used for rows not built yet.
    void setEstimatedRowHeight(int height);

    QWidget* rowWidget(const QString& key) const { return rows_.value(key); }
    int builtRowCount() const { return int(rows_.size()); }
    // The height of every row together, measured or estimated.
    int contentHeight() const { return offsets_.back(); }
    // The key of the row holding `widget`, or an empty text.
    QString keyOf(const QWidget* widget) const;

    // The smallest scroll that shows the row and `margin` around it.
    void scrollToKey(const QString& key, int margin = followMargin);
    // Lays the visible rows out now (it otherwise happens on the next turn).
    void layoutNow();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The keyboard (KeyedListFocus.cpp).
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int lineCount() const;
    int columns() const;
    int lineOf(int index) const { return index / columns(); }
    // The line under `y`, in content coordinates.
    int lineAt(int y) const;
    int cellWidth() const;
    int measure(QWidget* row) const;
    void rebuildOffsets();
    void updateScrollRange();
    void scheduleLayout();
    void layoutRows();
    QWidget* ensureRow(const QString& key);
    bool holdsFocus(const QWidget* row) const;
    static bool holdsDraft(const QWidget* row);

    // The keyboard (KeyedListFocus.cpp).
    using Pick = std::function<QWidget*(const QList<QWidget*>& controls)>;
    void placeInFocusChain(QWidget* row);
    void onFocusChanged(QWidget* old, QWidget* now);
    // Focuses the control `pick` chooses in the row at `index`, or in the
    // first row along `step` from it that has one.
    bool focusRowAt(int index, int step, const Pick& pick, Qt::FocusReason reason);
    bool enter(bool forward);
    bool leave(bool forward);
    bool moveFocus(int step, bool vertical);

    Rows rowsFactory_;
    QList<QString> keys_;
    QHash<QString, int> index_;
    QHash<QString, int> heights_;
    QHash<QString, QPointer<QWidget>> rows_;
    std::vector<int> offsets_; // top of each line; one more at the end
    bool scrolls_ = true;
    int minimumCell_ = 0;
    int spacing_ = 0;
    int estimatedHeight_ = 44;
    bool layoutPending_ = false;
    bool layingOut_ = false;
    // Stands after the rows in the focus chain, so that Shift-Tab from beyond
    // the list enters at its last visible row; never keeps focus.
    QWidget* backEntry_;
};

} // namespace nimbrel
