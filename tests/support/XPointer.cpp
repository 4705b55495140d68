#include "XPointer.h"

#include <QProcess>

namespace nimbrel::testing {

bool xdotool(const QStringList& arguments)
{
    QProcess run;
    run.start(QStringLiteral("xdotool"), arguments);
    // No time limit: a --sync waits for its window however busy the machine
    // is, and the test's own time-out ends one whose window never comes.
    return run.waitForFinished(-1) && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
}

bool movePointer(QPoint global)
{
    return xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())});
}

bool pressLeftButton()
{
    return xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
}

bool releaseLeftButton()
{
    return xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
}

} // namespace nimbrel::testing
