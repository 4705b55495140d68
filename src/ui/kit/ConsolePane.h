#pragma once

#include "ui/kit/ThemedWidget.h"

#include <QList>

namespace nimbrel {

class TextLabel;

// A pane's title row: the title (verbatim, never looked up) at the leading
// edge, the pane's own controls at the trailing edge, a hairline under both.
class ConsolePaneHeader : public ThemedWidget {
    Q_OBJECT
public:
    ConsolePaneHeader(Theme& theme, const QString& title, QList<QWidget*> trailing = {}, QWidget* parent = nullptr);
    TextLabel* titleLabel() const { return title_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TextLabel* title_;
};

// One section of the main window: the canvas (clear over a gradient), and
// inset 10 points from every edge a panel of radius 10 holding the header
// over the content, which is cut off at the panel's rounded edge.
class ConsolePane : public ThemedWidget {
    Q_OBJECT
public:
    static constexpr int inset = 10;
    static constexpr int radius = 10;

    ConsolePane(Theme& theme, QWidget* header, QWidget* content, QWidget* parent = nullptr);
    // Never negative, however small the pane.
    QRect panelRect() const;
    QWidget* panel() const { return panel_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void clipPanel();

    QWidget* panel_;
    QWidget* corners_;
    bool gradientActive_ = false;
};

} // namespace nimbrel
