#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace nimbrel {

// What quaylet was asked to share. Text never comes as an argument, where
// other users could read it: only on standard input.
struct ShareRequest {
    // The first argument with a scheme other than file:, sent as it stands.
    std::optional<QString> link;
    // The first path or file: URL, when no argument is a link; a path is
    // taken from the folder quaylet started in.
    std::optional<QString> file;
    // With no arguments, whether standard input holds the text (it is not a terminal).
    bool readsInput = false;

    friend bool operator==(const ShareRequest&, const ShareRequest&) = default;
};

namespace share_command_line {
struct Help {};
struct Version {};
struct UnknownOption {
    QString option;
};
using Parsed = std::variant<ShareRequest, Help, Version, UnknownOption>;

// `arguments` without the program's name; `inputIsTerminal` tells whether
// standard input is a terminal.
Parsed parse(const QStringList& arguments, bool inputIsTerminal);
// What --help prints, its lines within 80 columns.
QString usage();
// The one line an unknown option gets, and where to look for more.
QString refusal(const QString& option);

// Whether the argument names a link (a scheme other than file:) rather than a file.
bool isLink(const QString& argument);
} // namespace share_command_line

} // namespace nimbrel
