#pragma once

#include "ui/kit/KeyboardFocusCue.h"
#include "ui/kit/TextLabel.h"

namespace nimbrel {

// A label whose text the user can select with the mouse or the keyboard and
// copy (Ctrl+C). Plain text, never markup; wrapped, its height follows its
// width; laid out and drawn by QLabel itself, so that right-to-left text sits
// as in any label. Tab reaches it and shows its caret, as in a field: a ring
// would cross the text, which fills the label to its edges. A right click
// offers Copy and Select All, as a field's menu does.
class SelectableText : public TextLabel {
    Q_OBJECT
public:
    SelectableText(Theme& theme, const QString& text, TextStyle style, ColourRole role, bool wraps = true,
                   QWidget* parent = nullptr);

    bool showsFocusRing() const { return cue_.shows(); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    Theme& theme_;
    KeyboardFocusCue cue_ {this};
};

} // namespace nimbrel
