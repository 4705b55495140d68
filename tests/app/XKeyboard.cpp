#include "XKeyboard.h"

#include "Desktop.h"
#include "support/Waiting.h"
#include "support/XPointer.h"

namespace nimbrel::testing {

namespace {
// Asks `command` of the shown window titled so until `query` names it. A busy
// window manager may pass over a request, and xdotool's own --sync would then
// wait for good.
bool onWindowTitled(const QString& title, const QString& command, const QString& query)
{
    QString window;
    const bool shown = pollUntil([&] {
        QString found;
        runTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                            QStringLiteral("^%1$").arg(title)},
                &found);
        window = found.section(u'\n', 0, 0).trimmed();
        return !window.isEmpty();
    });
    return shown && pollUntil([&] {
        QString now;
        return xdotool({command, window}) && runTool(QStringLiteral("xdotool"), {query}, &now) && now.trimmed() == window;
    });
}
} // namespace

bool focusWindowTitled(const QString& title)
{
    return onWindowTitled(title, QStringLiteral("windowfocus"), QStringLiteral("getwindowfocus"));
}

bool activateWindowTitled(const QString& title)
{
    return onWindowTitled(title, QStringLiteral("windowactivate"), QStringLiteral("getactivewindow"));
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
