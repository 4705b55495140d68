/*
 * Judges the arguments in stages around the making of the Qt application. answerCommandLine()
 * deals with help, version and unknown double-dash options, DisplayFailureGuard covers the
 * construction itself, and leftoverOption() looks at the single-dash options that remain after it.
 * refuseMissingFiles() then drops files that do not exist. The guard's state lives in variables of
 * this file, because a Qt message handler is a plain function with no object, so only one guard
 * may exist at a time.
 */
#include "app/CommandLine.h"

#include "app/IncomingArguments.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <utility>
#include <unistd.h>

namespace nimbrel {

namespace {

// The flush matters: onDisplayFailure() ends the process with _exit(), which does not write out
// buffered output.
void print(FILE* to, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
    std::fflush(to);
}

QString usage()
{
    return QCoreApplication::translate(
        "CommandLine",
        "Usage: nimbrel [OPTION]... [URL|FILE]...\n"
        "Brings your Android phone's notifications, texts, calls and files to this computer.\n"
        "sms:, smsto:, tel: and telprompt: links open a new message; files are sent to the phone.\n"
        "A running Nimbrel is handed the links and files, and this one ends.\n"
        "\n"
        "  --send-to-phone   send the files to the phone without showing a window\n"
        "  -render-home      start without the tray icon\n"
        "  --replace         take over from the Nimbrel that is running\n"
        "  -h, --help        show this help and end\n"
        "      --version     show the version and end\n");
}

// Double-dash options that let the program start. --help and --version are missing because they
// are answered before this is asked.
bool isOurs(const QString& argument)
{
    return argument == u"--replace" || argument == u"--gapplication-service" || argument == u"--send-to-phone";
}

// Qt's own single-dash options, which it takes from the command line once it
// reaches a display; those marked take the argument after them too.
struct QtOption {
    const char* name;
    bool takesValue;
};
constexpr QtOption qtOptions[] = {
    {"-platform", true}, {"-platformpluginpath", true}, {"-platformtheme", true}, {"-plugin", true},
    {"-qwindowgeometry", true}, {"-qwindowicon", true}, {"-qwindowtitle", true}, {"-reverse", false},
    {"-session", true}, {"-display", true}, {"-geometry", true}, {"-title", true}, {"-name", true},
    {"-visual", true}, {"-ncols", true}, {"-cmap", false}, {"-im", true}, {"-inputstyle", true},
    {"-nograb", false}, {"-dograb", false}, {"-sync", false}, {"-style", true}, {"-stylesheet", true},
    {"-widgetcount", false}, {"-qmljsdebugger", false},
};

// The first single-dash option neither Qt's nor ours, judged before Qt has
// taken its own.
std::optional<QString> unknownBeforeQt(const QStringList& arguments)
{
    // For "-platform offscreen -foo", the first is known and takes a value, so "offscreen" is
    // skipped and "-foo" is the answer.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--")
            break;
        // A lone "-", plain files and links pass. Double-dash options pass too, as
        // answerCommandLine() is the one to judge them.
        if (argument.size() < 2 || !argument.startsWith(u'-') || argument.startsWith(u"--") || argument == renderHome)
            continue;
        // "-style=fusion" is looked up as "-style"; its value is in the same argument, so the next
        // one is not skipped.
        const QString name = argument.section(u'=', 0, 0);
        const auto known = std::find_if(std::begin(qtOptions), std::end(qtOptions),
                                        [&name](const QtOption& option) { return name == QLatin1String(option.name); });
        if (known == std::end(qtOptions))
            return argument;
        if (known->takesValue && !argument.contains(u'='))
            ++i;
    }
    return std::nullopt;
}

// Shared between the guard and the handler it installs; set in the guard's constructor.
QtMessageHandler previousHandler = nullptr;
QStringList givenArguments;
// What the platform said while the application was being made: shown as it
// was unless it ended in failing to reach a display, which one line says.
QList<std::tuple<QtMsgType, QString, QString>> heldMessages;

void onDisplayFailure(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Qt aborts once a handler returns from a fatal message, so both ways out of this branch end
    // the process here, with status 2 or 1.
    if (type == QtFatalMsg) {
        // An option Qt would not have taken is the first thing wrong.
        if (const std::optional<QString> option = unknownBeforeQt(givenArguments))
            _exit(refuseOption(*option));
        print(stderr, QCoreApplication::translate("CommandLine",
                                                  "Nimbrel needs a graphical session: no display was found.\n"));
        // _exit() runs no static destructors or exit handlers, which would otherwise meet a
        // half-made application.
        _exit(1);
    }
    // The context's strings are only lent for this call, so the category is copied. A null
    // category is kept as an empty one.
    heldMessages.append({type, QString::fromLatin1(context.category ? context.category : ""), message});
}

} // namespace

// The first argument that decides wins: "--help --bogus" prints the usage and gives 0, "--bogus
// --help" gives 2. What follows "--" is not looked at.
std::optional<int> answerCommandLine(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        if (argument == u"--")
            break;
        if (argument == u"--help" || argument == u"-h") {
            print(stdout, usage());
            return 0;
        }
        if (argument == u"--version") {
            print(stdout, QStringLiteral("Nimbrel " NIMBREL_VERSION "\n"));
            return 0;
        }
        if (argument.startsWith(u"--") && !isOurs(argument))
            return refuseOption(argument);
    }
    return std::nullopt;
}

std::optional<QString> leftoverOption(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        if (argument == u"--")
            break;
        if (argument.size() > 1 && argument.startsWith(u'-') && !argument.startsWith(u"--") && argument != renderHome)
            return argument;
    }
    return std::nullopt;
}

int refuseOption(const QString& option)
{
    print(stderr, QCoreApplication::translate("CommandLine", "nimbrel: unknown option %1\n"
                                                             "Try \"nimbrel --help\" for more.\n")
                      .arg(option));
    return 2;
}

QStringList refuseMissingFiles(const QStringList& rest, const QString& workingFolder)
{
    QStringList kept;
    for (const QString& argument : rest) {
        // Each argument is sorted by itself, so the result tells whether this one is a file. Links
        // yield no file and are kept unchecked.
        const IncomingArguments sorted = sortIncomingArguments({argument}, workingFolder);
        if (!sorted.files.isEmpty() && !QFileInfo::exists(sorted.files.first().toLocalFile())) {
            print(stderr, QCoreApplication::translate("CommandLine", "nimbrel: %1: no such file\n").arg(argument));
            continue;
        }
        kept.append(argument);
    }
    return kept;
}

DisplayFailureGuard::DisplayFailureGuard(const QStringList& arguments)
{
    // Set before the handler is installed, since the handler reads it on a fatal message.
    givenArguments = arguments;
    previousHandler = qInstallMessageHandler(onDisplayFailure);
}

DisplayFailureGuard::~DisplayFailureGuard()
{
    // The earlier handler comes back first; otherwise the messages replayed below would be held
    // again instead of shown.
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
    for (const auto& [type, category, message] : std::exchange(heldMessages, {})) {
        const QByteArray name = category.toLatin1();
        // The context keeps only the pointer, so name must live until the message is out. File and
        // line were not held and are given as none.
        const QMessageLogContext context(nullptr, 0, nullptr, name.constData());
        qt_message_output(type, context, message);
    }
}

} // namespace nimbrel
