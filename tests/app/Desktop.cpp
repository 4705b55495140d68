/*
 * Helpers for tests that work the real desktop: they start programs, find windows, click, take
 * screenshots and pair the demo phone by keyboard. Mouse and window work is done by running
 * xdotool and xwininfo and reading what they print, so those tools have to be installed and an X
 * display present. Failures come back as false or an empty optional, and the caller decides
 * whether to stop. The pairing helpers wait on what a screen reader sees before typing on.
 */
#include "Desktop.h"

#include "XKeyboard.h"

#include "support/XPointer.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cstdio>

namespace nimbrel::testing {

DesktopProcess::DesktopProcess(const QString& program, const QStringList& arguments,
                               const QProcessEnvironment& environment)
{
    process.setProcessEnvironment(environment);
    // Error output goes straight to the test's own, so the program's messages appear in the test
    // log.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    process.waitForStarted();
}

DesktopProcess::~DesktopProcess()
{
    if (process.state() != QProcess::NotRunning) {
        // Asks the program to end and gives it five seconds to do so before it is killed.
        process.terminate(); // by its id
        if (!process.waitForFinished(5000))
            process.kill();
    }
}

// Stops at the first tool that is missing, so just that one is printed.
bool toolsInstalled(std::initializer_list<const char*> tools)
{
    for (const char* tool : tools) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
            std::printf("%s is not installed\n", tool);
            return false;
        }
    }
    return true;
}

// A tool that can't be started, takes longer than ten seconds or exits with an error gives false
// and leaves the output string untouched. Pass null when the output doesn't matter.
bool runTool(const QString& program, const QStringList& arguments, QString* out)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return false;
    if (out)
        *out = QString::fromUtf8(process.readAllStandardOutput());
    return true;
}

bool clickAt(QPoint at, int button, int clicks)
{
    // Move and click go in one xdotool run, so nothing else the test does can come between them.
    // Two clicks of button 1 make a left double click.
    return xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                    QStringLiteral("--repeat"), QString::number(clicks), QString::number(button)});
}

bool clickOn(const ScreenReader::Node& node, int button, int clicks)
{
    // A node without a size has no place on screen, and its centre would send the click somewhere
    // unrelated.
    return !node.extents.isEmpty() && clickAt(node.extents.center(), button, clicks);
}

std::optional<QRect> viewableWindow(const QStringList& search, const std::function<bool(QRect)>& fits)
{
    QString windows;
    if (!runTool(QStringLiteral("xdotool"), QStringList {QStringLiteral("search"), QStringLiteral("--onlyvisible")} + search,
                 &windows))
        return std::nullopt;
    // One window id per line. A window that closes between the search and this query makes
    // xwininfo fail and is passed over, and the first viewable one that fits wins.
    for (const QString& id : windows.split(u'\n', Qt::SkipEmptyParts)) {
        QString info;
        if (!runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id}, &info) || !info.contains(QStringLiteral("IsViewable")))
            continue;
        // Reads the number after a label: "Width: 640" gives 640. The sign is kept for windows
        // placed partly off the screen, and a label that isn't found gives 0.
        const auto field = [&](const char* name) {
            return QRegularExpression(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(name))).match(info).captured(1).toInt();
        };
        const QRect frame(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));
        if (fits(frame))
            return frame;
    }
    return std::nullopt;
}

std::optional<QRect> frameOf(const QString& title)
{
    QString info;
    if (!runTool(QStringLiteral("xwininfo"), {QStringLiteral("-name"), title, QStringLiteral("-frame")}, &info))
        return std::nullopt;
    const auto field = [&](const char* name) {
        return QRegularExpression(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(name))).match(info).captured(1).toInt();
    };
    const QRect frame(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));
    // A window 100 pixels wide or less counts as not found, which also covers output without a
    // width, read as 0.
    return frame.width() > 100 ? std::optional(frame) : std::nullopt;
}

bool screenshot(const QString& name)
{
    const QString folder = QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots");
    QDir().mkpath(folder);
    // Window 0 stands for the whole screen, so the picture shows other programs' windows too.
    return QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

bool pairDemoByKeyboard(ScreenReader& reader, qint64 pid)
{
    using Nodes = QList<ScreenReader::Node>;
    // The steps run in order and the first failure ends the chain. Down and Return choose the
    // phone in the list. The last Return is held back until Pair has the focus, as it would
    // otherwise go to whatever had the keyboard before.
    if (!reader.waitUntil(pid, [](const Nodes& nodes) { return ScreenReader::shows(nodes, QStringLiteral("Galaxy S24")); })
        || !focusWindowTitled(QStringLiteral("Nimbrel"))
        || !tabTo(reader, pid, [](const QString& name) { return name == u"Found devices"; })
        || !pressKeys({QStringLiteral("Down"), QStringLiteral("Return")})
        || !reader.waitUntil(pid, [](const Nodes& nodes) { return ScreenReader::focusedName(nodes) == u"Pair"; })
        || !pressKeys({QStringLiteral("Return")})) {
        return false;
    }
    return reader.waitUntil(pid, [](const Nodes& nodes) {
        return ScreenReader::shows(nodes, QStringLiteral("Paired with Galaxy S24"));
    });
}

// Records the test failure itself, with the reason, but can't stop the caller, which has to check
// for the empty result before using the process id.
std::optional<qint64> startPairedDemo(ProgramFixture& program, ScreenReader& reader)
{
    const std::optional<qint64> pid = program.startDemo();
    if (!pid) {
        ADD_FAILURE() << qPrintable(program.firstErrors());
        return std::nullopt;
    }
    if (!pairDemoByKeyboard(reader, *pid)) {
        ADD_FAILURE() << "pairing from the keyboard";
        return std::nullopt;
    }
    return pid;
}

} // namespace nimbrel::testing
