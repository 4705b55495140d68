#pragma once

#include "ui/kit/ConsolePalette.h"

#include <QPainter>
#include <QRectF>

namespace nimbrel {

// The console panel's surface in a rounded rectangle of radius 10: the
// surface colour with its sheen (or the translucent material over a gradient),
// a 1-pt edge fading top to bottom, and, when asked, its soft shadow.
void paintConsolePanel(QPainter& painter, const QRectF& shape, const ConsolePalette& palette, bool gradientActive,
                       bool withShadow);

// The stand-in for the desktop's frosted material: the surface colour, partly
// see-through, for whatever lies behind.
QColor materialColour(bool dark);

} // namespace nimbrel
