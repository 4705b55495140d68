#pragma once

#include "ui/kit/ThemedWidget.h"

#include <functional>

namespace nimbrel {

// A sheet over the whole window: the window dimmed and out of reach, a
// card in its middle holding `content`. Escape runs `onEscape`.
class SheetLayer : public ThemedWidget {
    Q_OBJECT
public:
    SheetLayer(Theme& theme, QWidget* host, QWidget* content, int cardWidth, std::function<void()> onEscape);

    QWidget* card() const { return card_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();

    QWidget* host_;
    QWidget* card_;
    std::function<void()> onEscape_;
};

} // namespace nimbrel
