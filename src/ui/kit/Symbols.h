#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

// Pictures named by the system's symbol names ("arrow.clockwise",
// "person.crop.circle.fill"), drawn in one colour. The name table
// (symbols.table) maps each to a bootstrap-icons picture, recorded at build
// time into the resources; the battery levels are drawn here.
namespace nimbrel::symbols {

bool exists(const QString& name);
// Starts drawing a symbol on a worker thread, so that its first pixmap() at
// this size finds it drawn: a window's symbols are drawn while the window is
// built, not in its first picture.
void prepare(const QString& name, int points, qreal devicePixelRatio);
// Ends the worker, waiting for the symbol it is drawing: from then on each
// symbol is drawn where it is first asked for. Done as the application goes.
void endDrawingAhead();
// A square picture `points` on a side, tinted, at the device pixel ratio;
// a null pixmap for an unknown name. Cached.
QPixmap pixmap(const QString& name, const QColor& colour, int points, qreal devicePixelRatio = 1.0);

} // namespace nimbrel::symbols
