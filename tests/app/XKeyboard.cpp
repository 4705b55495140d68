#include "XKeyboard.h"

#include "support/XPointer.h"

namespace nimbrel::testing {

namespace {
bool onWindowTitled(const QString& title, const QString& command)
{
    return xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--name"), QStringLiteral("^%1$").arg(title), command, QStringLiteral("--sync")});
}
} // namespace

bool focusWindowTitled(const QString& title)
{
    return onWindowTitled(title, QStringLiteral("windowfocus"));
}

bool activateWindowTitled(const QString& title)
{
    return onWindowTitled(title, QStringLiteral("windowactivate"));
}

bool pressKeys(const QStringList& keys)
{
    return xdotool(QStringList {QStringLiteral("key"), QStringLiteral("--clearmodifiers")} + keys);
}

bool tabTo(ScreenReader& reader, qint64 pid, const std::function<bool(const QString& name)>& fits)
{
    QString at = ScreenReader::focusedName(reader.read(pid));
    // A window's focus chain is a few dozen stops at most; a Tab that moves nothing fails.
    for (int stop = 0; stop < 40 && !fits(at); ++stop) {
        const auto moved = [&](const QList<ScreenReader::Node>& nodes) {
            const QString now = ScreenReader::focusedName(nodes);
            return !now.isEmpty() && now != at;
        };
        if (!pressKeys({QStringLiteral("Tab")}) || !reader.waitUntil(pid, moved, std::chrono::seconds(5)))
            return false;
        at = ScreenReader::focusedName(reader.last());
    }
    return fits(at);
}

} // namespace nimbrel::testing
