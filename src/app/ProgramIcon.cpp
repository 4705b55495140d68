#include "app/ProgramIcon.h"

#include <QApplication>
#include <QIcon>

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
    for (int size : {16, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icon/%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
}

} // namespace nimbrel
