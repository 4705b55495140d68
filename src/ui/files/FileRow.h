#pragma once

#include "base/Observation.h"
#include "model/FileTransfer.h"
#include "ui/kit/KeyboardFocusCue.h"
#include "ui/kit/ThemedWidget.h"

#include <functional>
#include <optional>

class QMenu;

namespace nimbrel {

class Clock;

// One line of the Files list: the file's kind, name, direction, size and
// age, and for a file on disk Preview and Save a Copy… buttons. It paints
// its own selection, hover and focus; Space or Return previews, Delete
// removes the row, Ctrl+Delete asks to delete the file, Ctrl+S saves a copy
// and Ctrl+R shows it in the file manager. What the actions do is the pane's.
class FileRow : public ThemedWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> select;
        std::function<void()> preview;
        std::function<void()> saveCopy;
        std::function<void()> reveal;
        std::function<void()> removeRow;
        std::function<void()> deleteFile; // asks first
    };

    FileRow(Theme& theme, const Clock& clock, FileTransfer transfer, Actions actions,
            std::function<bool()> isSelected, Observable<std::optional<QString>>* focus, QWidget* parent = nullptr);

    const FileTransfer& transfer() const { return transfer_; }
    bool hasLocalFile() const { return transfer_.localURL.has_value(); }
    // The context menu as the row offers it.
    QMenu* makeMenu();

    static QString kindSymbol(FileKind kind);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    FileTransfer transfer_;
    Actions actions_;
    std::function<bool()> isSelected_;
    bool selected_ = false;
    bool hovered_ = false;
    KeyboardFocusCue cue_ {this}; // a click selects, and shows no ring
};

} // namespace nimbrel
