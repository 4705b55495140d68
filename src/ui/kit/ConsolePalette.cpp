/*
 * Each role picks one of two colours from `dark` at the moment it is called, so nothing is cached
 * and a changed flag shows at the next paint. canvas and panelSurface are opaque and have to be
 * painted first. The sheen, edges, shadow and washes are white or black at part opacity, so their
 * final tone depends on what lies beneath them.
 */
#include "ui/kit/ConsolePalette.h"

namespace nimbrel {

// Opacity has to lie in 0 to 1: fromRgbF gives an invalid colour for an alpha outside that range.
QColor whiteAt(double opacity)
{
    return QColor::fromRgbF(1, 1, 1, float(opacity));
}

QColor blackAt(double opacity)
{
    return QColor::fromRgbF(0, 0, 0, float(opacity));
}

// One level fills all three channels, so greyOf(0.11) comes to about 28 of 255 in each.
QColor greyOf(double level)
{
    return QColor::fromRgbF(float(level), float(level), float(level), 1);
}

QColor ConsolePalette::canvas() const { return dark ? greyOf(0.11) : QColor::fromRgbF(0.965f, 0.965f, 0.97f); }
QColor ConsolePalette::panelSurface() const { return dark ? greyOf(0.115) : QColor(Qt::white); }
QColor ConsolePalette::panelSheen() const { return dark ? whiteAt(0.02) : whiteAt(0.42); }
QColor ConsolePalette::panelEdgeTop() const { return dark ? whiteAt(0.14) : whiteAt(0.75); }
QColor ConsolePalette::panelEdgeBottom() const { return dark ? whiteAt(0.07) : blackAt(0.06); }
QColor ConsolePalette::panelShadow() const { return dark ? blackAt(0.28) : blackAt(0.14); }
QColor ConsolePalette::primaryText() const { return dark ? QColor(Qt::white) : greyOf(0.13); }
QColor ConsolePalette::secondaryText() const { return dark ? whiteAt(0.60) : blackAt(0.50); }
QColor ConsolePalette::mutedSymbol() const { return dark ? whiteAt(0.38) : blackAt(0.36); }
QColor ConsolePalette::hairline() const { return dark ? whiteAt(0.09) : blackAt(0.06); }
QColor ConsolePalette::controlEdge() const { return dark ? whiteAt(0.07) : blackAt(0.06); }
QColor ConsolePalette::controlWash() const { return dark ? whiteAt(0.08) : blackAt(0.04); }

} // namespace nimbrel
