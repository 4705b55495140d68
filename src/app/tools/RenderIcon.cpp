// Draws the program's icon at each size it is installed and shown at, so
// that neither the desktop nor the program parses SVG for it. Beside each PNG
// it writes the pixels as they are in memory (premultiplied ARGB, 32 bits
// each), which the program takes as they are: reading a PNG at start would
// load Qt's image format plugins before the window's first picture.
//
//   render_icon icon.svg FOLDER SIZE [SIZE ...]    writes FOLDER/SIZE.png and FOLDER/SIZE.argb
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv)
{
    // Runs in the build, where there is no display.
    qputenv("QT_QPA_PLATFORM", "minimal");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: render_icon icon.svg FOLDER SIZE [SIZE ...]\n");
        return 2;
    }
    QSvgRenderer renderer(arguments[0]);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "%s: not a picture\n", qPrintable(arguments[0]));
        return 1;
    }
    for (const QString& size : arguments.mid(2)) {
        const int side = size.toInt();
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, side, side));
        painter.end();
        const QString file = arguments[1] + u'/' + size + QStringLiteral(".png");
        QFile pixels(arguments[1] + u'/' + size + QStringLiteral(".argb"));
        if (side <= 0 || !image.save(file) || !pixels.open(QIODevice::WriteOnly) ||
            pixels.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()) != image.sizeInBytes()) {
            std::fprintf(stderr, "%s: cannot be written\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
