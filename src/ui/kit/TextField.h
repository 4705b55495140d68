#pragma once

#include "ui/kit/DraftKeeper.h"
#include "ui/kit/FieldChrome.h"

#include <QLineEdit>

#include <functional>

namespace nimbrel {

class IconButton;
class Theme;

// The kit's single-line text field: Qt's line edit (its keys, input methods,
// undo and accessibility) drawn on the kit's field box, with a placeholder, an
// optional leading symbol and clear button, and a draft kept against its
// owner's model (DraftKeeper). Text is plain; right-to-left text sits at the
// right, as in a label. Escape clears a field that has a clear button and
// text; otherwise it goes on to the window.
class TextField : public QLineEdit {
    Q_OBJECT
public:
    TextField(Theme& theme, const QString& accessibleName, const QString& placeholder, FieldFace face = {},
              QWidget* parent = nullptr);

    // The text follows `current` (read in a binding); the user's edits go to `edited`.
    void bindDraft(std::function<QString()> current, std::function<void(const QString&)> edited);
    // Return runs `action`, except while an input method composes (the Return is
    // its own). Without an action Return goes on to the window (a sheet's default button).
    void onSubmit(std::function<void()> action);

    const FieldFace& face() const { return face_; }
    bool composing() const { return draft_.composing(); }
    bool showsFocusRing() const { return cue_.shows(); }
    const KeyboardFocusCue& focusCue() const { return cue_; }
    IconButton* clearButton() const { return clear_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showOutside(const QString& text);
    void placeClearButton();
    // Escape in a field with a clear button and text clears it, as the button does.
    bool clearsOnEscape(const QKeyEvent& event) const;
    void clearAsEdit();

    FieldFace face_;
    ThemedWidget::Look look_;
    DraftKeeper draft_;
    std::function<void()> submit_;
    IconButton* clear_ = nullptr;
    KeyboardFocusCue cue_ {this};
};

} // namespace nimbrel
