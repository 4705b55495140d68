/*
 * Sorts raw arguments into local files and URLs by the first test that fits: size, file: prefix,
 * other scheme, plain path.
 */
#include "app/IncomingArguments.h"

#include <QDir>
#include <QRegularExpression>

namespace nimbrel {

namespace {

// A scheme as URLs spell it, read from the raw text: QUrl would lower-case it.
bool hasScheme(const QString& argument)
{
    // A colon in a file name counts too: notes:1.txt reads as a URL, while ./notes:1.txt does not
    // match and stays a path.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    return scheme.match(argument).hasMatch();
}

} // namespace

IncomingArguments sortIncomingArguments(const QStringList& arguments, const std::optional<QString>& workingFolder)
{
    IncomingArguments sorted;
    for (const QString& argument : arguments) {
        if (argument.isEmpty() || argument.size() > maxIncomingUrlLength)
            continue;
        // A file: URI that fails the test below is dropped, not tried as a URL.
        if (argument.startsWith(u"file:", Qt::CaseInsensitive)) {
            const QUrl url(argument, QUrl::StrictMode);
            if (url.isLocalFile() && QDir::isAbsolutePath(url.toLocalFile()))
                sorted.files.append(url);
        } else if (hasScheme(argument)) {
            sorted.urls.append(argument);
        } else if (workingFolder) {
            // Against /home/u/docs, ../a.txt becomes /home/u/a.txt; an absolute path ignores the
            // folder.
            sorted.files.append(QUrl::fromLocalFile(QDir::cleanPath(QDir(*workingFolder).absoluteFilePath(argument))));
        }
    }
    return sorted;
}

} // namespace nimbrel
