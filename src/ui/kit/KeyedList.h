#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QScrollArea;

namespace nimbrel {

// The one list of every pane, and its grid: real row widgets, keyed, of which
// only the visible ones exist, plus any row that holds keyboard focus or a
// draft (text typed into a field of the row). An update keeps each row whose
// key stays, so focus, caret, drafts and the scroll position survive it.
//
// Rows are as tall as they ask at the list's width (height for width where
// they have it) and are measured again when the width changes or they ask for
// a new layout; rows not built yet count at their last measured or the
// estimated height. Whatever changes height or arrives outside the rows in
// sight moves nothing in sight: a row in sight anchors the scroll position.
// Only at the anchored end does the list follow instead: at the top of a list
// anchored there (the default), at the bottom of one anchored at the bottom,
// which opens at its last row, keeps it in view as rows arrive or grow, and
// goes back to it when every row in sight leaves.
//
// When focus moves onto a row, the list scrolls just far enough to show the
// row with a margin. The keyboard walks the rows in list order, building the
// next row when it is not there yet: Tab and Shift-Tab through every control,
// Up and Down to the nearest control of the line above or below, and in a grid
// Left and Right to the cell beside. Tab enters the list at its first visible
// row, Shift-Tab at its last; a list whose rows hold no control takes focus
// itself and scrolls by the arrow and page keys.
class KeyedList : public QAbstractScrollArea {
    Q_OBJECT
public:
    struct Rows {
        std::function<QWidget*(const QString& key)> make;
        // Called on each kept row after an update; may be empty.
        std::function<void(QWidget* row, const QString& key)> update;
        // In a grid, the keys that are full-width section rows (a day's
        // header); the cells after each fill the lines below it. May be empty.
        std::function<bool(const QString& key)> isSection;
    };
    // The end the list keeps in view while scrolled to it.
    enum class Anchor { top, bottom };

    static constexpr int followMargin = 12;

    explicit KeyedList(Rows rows, QWidget* parent = nullptr);
    ~KeyedList() override;

    void setKeys(QList<QString> keys);
    const QList<QString>& keys() const { return keys_; }
    // Every built row made again, for a change every row shows (the text
    // size); the keys and the rows in sight stay.
    void remakeRows();

    // At the bottom, a list shorter than its view also sits at the bottom.
    void setAnchor(Anchor anchor);
    Anchor anchor() const { return anchor_; }
    // False: a plain column cut off at the edge, never scrolled.
    void setScrolls(bool scrolls);
    bool scrolls() const { return scrolls_; }
    // As tall as all its rows, inside a scroll area that scrolls it with the
    // rest of a page; the rows in sight of that area (and a few beyond, so
    // that a small scroll builds nothing) exist. Implies no scrolling of its own.
    void setSizedToRows(bool sized);
    // A grid of square cells at least `minimumCell` wide, `spacing` apart; 0
    // makes it a list.
    void setGrid(int minimumCell, int spacing);
    // The gap between rows, lines and cells (setGrid sets it too).
    void setSpacing(int spacing);
    // Space around the rows, scrolled with them.
    void setPadding(QMargins padding);
    // Used for rows not measured yet.
    void setEstimatedRowHeight(int height);

    QWidget* rowWidget(const QString& key) const { return rows_.value(key).widget; }
    int builtRowCount() const { return int(rows_.size()); }
    // The height of every row together with the padding, measured or estimated.
    int contentHeight() const;
    // The key of the row holding `widget`, or an empty text.
    QString keyOf(const QWidget* widget) const;

    // The smallest scroll that shows the row and `margin` around it.
    void scrollToKey(const QString& key, int margin = followMargin);
    // The row's middle to the middle of the view, as far as the list goes.
    void centreOnKey(const QString& key);
    // To the bottom; a list anchored there follows its last row from now on.
    void scrollToEnd();
    // Measures the built rows and lays the visible ones out now (it otherwise
    // happens on the next turn, as rows ask).
    void layoutNow();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The keyboard (KeyedListFocus.cpp).
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Row {
        QPointer<QWidget> widget;
        bool measured = false; // its height is known at the current width
    };
    // A row in sight and the top of its line in the viewport.
    struct Sighted {
        QString key;
        int y;
    };
    // What the scroll position follows: an end, or the rows in sight.
    enum class Pin { none, top, bottom };

    int lineCount() const { return int(lineStart_.size()) - 1; }
    int lineOf(int index) const;
    // The line under `y`, measured from the first line's top.
    int lineAt(int y) const;
    bool isCell(int index) const;
    int columns() const;
    int contentWidth() const;
    int cellWidth() const;
    // The viewport's y of the first line's top at scroll 0.
    int contentTop() const;
    int scroll() const;
    // The span in sight, from the first line's top, `margin` beyond each end.
    std::pair<int, int> sight(int margin) const;
    // A list sized to its rows: follows the scroll area around it.
    void watchEnclosingScroll();
    int measure(QWidget* row) const;

    void rebuildLines();
    void setLineHeight(int line, int height);
    // Lines and heights anew, then the scroll position restored.
    void relayout();
    void updateScrollRange();
    void setScroll(int value);
    void restoreScroll(Pin pin, const std::vector<Sighted>& sighted);
    void showKey(const QString& key, int margin, bool centre);
    Pin pinHere() const;
    void noteSighted();
    void scheduleLayout();
    void layoutRows();
    // Builds the rows in sight and measures every built row that needs it;
    // answers whether a height changed.
    bool buildAndMeasure();
    void placeRows();
    QWidget* ensureRow(const QString& key);
    void markUnmeasured();
    bool holdsFocus(const QWidget* row) const;
    static bool holdsDraft(const QWidget* row);
    // Hidden only once the list is whole again: a leaving row that holds the
    // focus hands it on, and the list hears of that and may scroll.
    static void letGo(const std::vector<QPointer<QWidget>>& leaving);

    // The keyboard (KeyedListFocus.cpp).
    using Pick = std::function<QWidget*(const QList<QWidget*>& controls)>;
    void placeInFocusChain(QWidget* row);
    void onFocusChanged(QWidget* old, QWidget* now);
    // Focuses the control `pick` chooses in the row at `at` (or the line at
    // `at`, by line), or in the first one along `step` from it that has one.
    bool focusAt(int at, int step, bool byLine, const Pick& pick, Qt::FocusReason reason);
    bool enter(bool forward);
    bool leave(bool forward);
    bool moveFocus(int step, bool vertical);

    Rows rowsFactory_;
    QList<QString> keys_;
    QHash<QString, int> index_;
    std::vector<bool> sections_;
    QHash<QString, int> heights_; // last measured, kept while the key stays
    QHash<QString, Row> rows_;
    std::vector<int> lineStart_;   // first index of each line; one more at the end
    std::vector<int> lineHeights_;
    std::vector<int> offsets_;     // top of each line below the first's; one more at the end
    std::vector<Sighted> sighted_; // at the last layout, top first
    Anchor anchor_ = Anchor::top;
    Pin pin_ = Pin::top;
    bool scrolls_ = true;
    bool sizedToRows_ = false;
    QPointer<QScrollArea> enclosing_;
    // Compared as it is: while the area goes, its viewport still sends events, and it is a scroll area no more.
    QPointer<QWidget> enclosingViewport_;
    int minimumCell_ = 0;
    int spacing_ = 0;
    QMargins padding_;
    int estimatedHeight_ = 44;
    int lastScroll_ = 0;
    bool ownScroll_ = false;
    bool layoutPending_ = false;
    bool layingOut_ = false;
    // Stands after the rows in the focus chain, so that Shift-Tab from beyond
    // the list enters at its last visible row; never keeps focus.
    QWidget* backEntry_;
};

} // namespace nimbrel
