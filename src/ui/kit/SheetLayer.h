#pragma once

#include "ui/kit/ThemedWidget.h"

#include <QPointer>

#include <functional>

namespace nimbrel {

// A sheet over the whole window: the window dimmed and out of reach, a
// card in its middle holding `content`, as tall as the content asks and no
// taller than the window (a content taller than that scrolls its body). Keyboard focus moves into the card
// (to the content's focus proxy, else its first control) and Tab keeps it
// going round the card's controls;
// Escape runs `onEscape`. Dismissed, it gives the focus back to where it
// was when the sheet came (deleted with its window, it gives nothing back).
class SheetLayer : public ThemedWidget {
    Q_OBJECT
public:
    SheetLayer(Theme& theme, QWidget* host, QWidget* content, int cardWidth, std::function<void()> onEscape);

    QWidget* card() const { return card_; }
    // Gives focus back and hides the sheet at once; it is deleted on the next turn.
    void dismiss();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void fit();
    QList<QWidget*> tabStops() const;
    void focusContent(QWidget* content);

    QWidget* host_;
    QWidget* card_;
    std::function<void()> onEscape_;
    QPointer<QWidget> focusBefore_;
};

} // namespace nimbrel
