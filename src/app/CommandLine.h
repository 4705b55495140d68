#pragma once

#include <QStringList>

#include <optional>

namespace nimbrel {

// What the command line answers by itself, before the program starts:
// --help and -h print the usage, --version the version (status 0), an
// option of ours we do not know an error on standard error (status 2).
// None when the program is to start. `arguments` leaves out the program's name.
std::optional<int> answerCommandLine(const QStringList& arguments);

// Starts the program without its tray icon and panel.
inline const QString renderHome = QStringLiteral("-render-home");

// An option left over once Qt has taken its own (such as -display): a
// single-dash argument before "--" that is not a path or -render-home. None
// when all were ours.
std::optional<QString> leftoverOption(const QStringList& arguments);

// Prints the error for an unknown option; answers the exit status.
int refuseOption(const QString& option);

// Files named on the command line that do not exist, each refused on
// standard error; answers the arguments that remain, in order.
QStringList refuseMissingFiles(const QStringList& rest, const QString& workingFolder);

// Ends the program with one line and status 1, instead of Qt's abort, when
// the application cannot reach a display; held while it is constructed. An
// unknown option among `arguments` (without the program's name) is refused
// first, as it is with a display, with status 2.
class DisplayFailureGuard {
public:
    explicit DisplayFailureGuard(const QStringList& arguments);
    ~DisplayFailureGuard();
    DisplayFailureGuard(const DisplayFailureGuard&) = delete;
    DisplayFailureGuard& operator=(const DisplayFailureGuard&) = delete;
};

} // namespace nimbrel
