#include "app/ProgramIcon.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>

// Resources of a static library are brought in by name, outside any namespace.
static void initIconResource()
{
    Q_INIT_RESOURCE(icon);
}

namespace nimbrel {

void setProgramIcon()
{
    initIconResource();
    QIcon icon;
    for (int size : {16, 32, 48, 64}) {
        // The pixels as drawn in the build: nothing to decode on the way to the first picture.
        QFile pixels(QStringLiteral(":/icon/%1.argb").arg(size));
        if (!pixels.open(QIODevice::ReadOnly) || pixels.size() != qint64(size) * size * 4)
            continue;
        const QByteArray bytes = pixels.readAll();
        const QImage image(reinterpret_cast<const uchar*>(bytes.constData()), size, size, size * 4,
                           QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image.copy()));
    }
    QApplication::setWindowIcon(icon);
}

} // namespace nimbrel
