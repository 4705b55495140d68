#pragma once

#include "ui/kit/Layout.h"
#include "ui/kit/ThemedWidget.h"

namespace nimbrel {

// The frame of every pairing card: 26 points of padding inside the console
// panel, `maxWidth` wide and narrower when the pane is, as tall as its
// content needs at that width, centred both ways in the room it is given.
class PairingCard : public ThemedWidget {
    Q_OBJECT
public:
    static constexpr int padding = 26;
    static constexpr int spacing = 14; // between the rows that cards stack
    static constexpr int shadowRoom = 12;

    PairingCard(Theme& theme, int maxWidth, QWidget* content, QWidget* parent = nullptr);

    // The panel, in this widget's coordinates.
    QRect panelRect() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void place();

    QWidget* panel_;
    int maxWidth_;
};

// A card holding `rows`, stacked 14 points apart and centred.
QWidget* makePairingCard(Theme& theme, int maxWidth, layout::Item rows);

// A symbol in one of the status colours, following the scheme.
layout::View<SymbolView> statusMark(const QString& symbol, int points, QColor (*colour)(bool isDark));

} // namespace nimbrel
