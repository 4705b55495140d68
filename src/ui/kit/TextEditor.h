#pragma once

#include "ui/kit/DraftKeeper.h"
#include "ui/kit/FieldChrome.h"

#include <QPlainTextEdit>

#include <functional>

namespace nimbrel {

class Theme;

// How tall a growing field is: as many lines as its text, from `minimum` to `maximum`.
struct TextLines {
    int minimum = 1;
    int maximum = 5;
};

// The kit's growing multi-line field: Qt's plain-text editor drawn on the
// kit's field box, as tall as its text from `minimumLines` to `maximumLines`,
// then scrolling with a thin overlay bar. The draft follows the same rule as
// the single-line field's; text is plain, and right-to-left paragraphs sit at
// the right.
class TextEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    TextEditor(Theme& theme, const QString& accessibleName, const QString& placeholder, FieldFace face = {},
               TextLines lines = {}, QWidget* parent = nullptr);

    void bindDraft(std::function<QString()> current, std::function<void(const QString&)> edited);
    // Return runs `action` and Shift+Return starts a new line, as composers do;
    // while an input method composes, Return is its own. Without an action
    // Return starts a new line.
    void onSubmit(std::function<void()> action);

    // The text as typed: paragraphs and line breaks as "\n", nothing else changed.
    QString draftText() const;
    const FieldFace& face() const { return face_; }
    bool composing() const { return draft_.composing(); }
    bool showsFocusRing() const { return cue_.shows(); }
    const KeyboardFocusCue& focusCue() const { return cue_; }
    // Lines of text the field shows at its current width, before it scrolls.
    int shownLines() const;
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
    void textHeightChanged();
    qreal lineHeight() const;
    qreal contentHeight() const;

    FieldFace face_;
    TextLines lines_;
    ThemedWidget::Look look_;
    DraftKeeper draft_;
    std::function<void()> submit_;
    KeyboardFocusCue cue_ {this};
    bool showingOutside_ = false;
    QString shown_;
    int height_ = 0;
};

} // namespace nimbrel
