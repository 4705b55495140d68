// Records each symbol's SVG as the painter commands it draws over the icon
// set's square, so that the program replays them instead of parsing SVG and
// needs no SVG library at all.
//
//   record_symbol_pictures picture.svg recorded.pic [picture.svg recorded.pic ...]
#include "ui/kit/SymbolGrid.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPicture>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv)
{
    // Runs in the build, where there is no display.
    qputenv("QT_QPA_PLATFORM", "minimal");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty() || arguments.size() % 2 != 0) {
        std::fprintf(stderr, "usage: record_symbol_pictures picture.svg recorded.pic [...]\n");
        return 2;
    }
    const int side = nimbrel::symbols::gridUnits;
    for (qsizetype i = 0; i < arguments.size(); i += 2) {
        QSvgRenderer renderer(arguments[i]);
        if (!renderer.isValid()) {
            std::fprintf(stderr, "%s: not a picture\n", qPrintable(arguments[i]));
            return 1;
        }
        QPicture picture;
        QPainter painter(&picture);
        renderer.render(&painter, QRectF(0, 0, side, side));
        painter.end();
        if (!picture.save(arguments[i + 1])) {
            std::fprintf(stderr, "%s: cannot be written\n", qPrintable(arguments[i + 1]));
            return 1;
        }
    }
    return 0;
}
