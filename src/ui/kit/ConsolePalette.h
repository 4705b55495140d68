#pragma once

#include <QColor>

namespace nimbrel {

// The kit's colour set for one scheme: every pane, row and block draws with
// these roles and nothing else.
struct ConsolePalette {
    bool dark = false;

    QColor canvas() const;          // behind the panel
    QColor panelSurface() const;
    QColor panelSheen() const;      // top edge, fading to clear at the middle
    QColor panelEdgeTop() const;
    QColor panelEdgeBottom() const;
    QColor panelShadow() const;
    QColor primaryText() const;
    QColor secondaryText() const;
    QColor mutedSymbol() const;
    QColor hairline() const;
    QColor controlEdge() const;
    QColor controlWash() const;

    friend bool operator==(const ConsolePalette&, const ConsolePalette&) = default;
};

// White or black at an opacity; a grey at full opacity.
QColor whiteAt(double opacity);
QColor blackAt(double opacity);
QColor greyOf(double level);

} // namespace nimbrel
