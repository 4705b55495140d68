/*
 * Sorts quaylet's arguments into a share request, or a call for help, the version or a refusal.
 * parse walks them once, and isLink splits operands into links and files by their scheme. A
 * request may carry both a link and a file; the choice between them is made later, by
 * resolveShare.
 */
#include "quaylet/ShareCommandLine.h"

#include <QCoreApplication>

namespace nimbrel::share_command_line {

namespace {
// A scheme as URLs write it: a letter, then letters, digits, "+", "-" or ".", then ":".
qsizetype schemeLength(const QString& argument)
{
    // Only ASCII letters may start a scheme, so "./a:b" gives 0 and is taken as a path, while
    // "a:b" gives 1 and counts as a link.
    if (argument.isEmpty() || !(argument[0].isLetter() && argument[0].unicode() < 128))
        return 0;
    for (qsizetype i = 1; i < argument.size(); ++i) {
        const char16_t c = argument[i].unicode();
        if (c == u':')
            return i;
        const bool allowed = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
            || c == u'+' || c == u'-' || c == u'.';
        if (!allowed)
            return 0;
    }
    return 0;
}
} // namespace

bool isLink(const QString& argument)
{
    const qsizetype length = schemeLength(argument);
    return length > 0 && argument.first(length).compare(u"file", Qt::CaseInsensitive) != 0;
}

Parsed parse(const QStringList& arguments, bool inputIsTerminal)
{
    ShareRequest request;
    bool operandsOnly = false;
    qsizetype operands = 0;
    for (const QString& argument : arguments) {
        // Only the first "--" is dropped; after it "-x" or another "--" is an operand.
        if (!operandsOnly && argument == u"--") {
            operandsOnly = true;
            continue;
        }
        // A lone "-" is an operand, not an option. The first option met ends the parse, so "--bad
        // --help" is refused and "a.txt --help" shows the help.
        if (!operandsOnly && argument.size() > 1 && argument.startsWith(u'-')) {
            if (argument == u"--help" || argument == u"-h")
                return Help {};
            if (argument == u"--version")
                return Version {};
            return UnknownOption {argument};
        }
        ++operands;
        if (isLink(argument)) {
            if (!request.link)
                request.link = argument;
        } else if (!request.file) {
            request.file = argument;
        }
    }
    // Counts every operand, so standard input is left alone as soon as one is given.
    request.readsInput = operands == 0 && !inputIsTerminal;
    return request;
}

QString usage()
{
    return QCoreApplication::translate("quaylet",
                                       "Usage: quaylet [LINK | FILE]...\n"
                                       "       command | quaylet\n"
                                       "Shows what goes to your phone and sends it through Nimbrel on Send: the\n"
                                       "first link given, else the text of the first text file, else the text on\n"
                                       "standard input.\n"
                                       "\n"
                                       "  -h, --help     show this help and end\n"
                                       "      --version  show the version and end\n");
}

QString refusal(const QString& option)
{
    return QCoreApplication::translate("quaylet", "quaylet: unknown option %1\n"
                                                  "Try \"quaylet --help\" for more.\n")
        .arg(option);
}

} // namespace nimbrel::share_command_line
