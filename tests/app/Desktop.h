#pragma once

#include "ProgramFixture.h"
#include "ScreenReader.h"

#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <optional>

// What the end-to-end tests do on their display as a person would: the
// desktop's own programs started and ended by their id, clicks through the
// X server, windows found and photographed as they are on screen.
namespace nimbrel::testing {

// A desktop program the test starts on its display and ends by its id.
struct DesktopProcess {
    QProcess process;
    DesktopProcess(const QString& program, const QStringList& arguments,
                   const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    ~DesktopProcess();
};

// Whether every tool is on the PATH; says which one is not.
bool toolsInstalled(std::initializer_list<const char*> tools);
// Runs a tool to its end: whether it succeeded, and what it printed.
bool runTool(const QString& program, const QStringList& arguments, QString* out = nullptr);

bool clickAt(QPoint at, int button = 1, int clicks = 1);
// The middle of what the screen reader read, clicked.
bool clickOn(const ScreenReader::Node& node, int button = 1, int clicks = 1);

// The first viewable window that `search` (xdotool's words) finds and `fits` takes.
std::optional<QRect> viewableWindow(const QStringList& search, const std::function<bool(QRect)>& fits);
// The window manager's frame of the window with this title.
std::optional<QRect> frameOf(const QString& title);
// The whole screen as it shows now, saved under the build folder's screenshots.
bool screenshot(const QString& name);

// Pairs the demo's Galaxy S24 from the found list by keyboard, as a person
// does on a first start, in the program that shows the found list.
bool pairDemoByKeyboard(ScreenReader& reader, qint64 pid);
// Starts the program on the demo phone and pairs it so; its process id.
std::optional<qint64> startPairedDemo(ProgramFixture& program, ScreenReader& reader);

} // namespace nimbrel::testing
