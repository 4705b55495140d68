#include "XKeyboard.h"

#include <QProcess>

namespace nimbrel::testing {

namespace {
bool xdotool(const QStringList& arguments)
{
    QProcess run;
    run.start(QStringLiteral("xdotool"), arguments);
    return run.waitForFinished(10000) && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
}
} // namespace

bool focusWindowTitled(const QString& title)
{
    return xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--name"), QStringLiteral("^%1$").arg(title), QStringLiteral("windowfocus"),
                    QStringLiteral("--sync")});
}

bool pressKeys(const QStringList& keys)
{
    return xdotool(QStringList {QStringLiteral("key"), QStringLiteral("--clearmodifiers")} + keys);
}

} // namespace nimbrel::testing
