/*
 * Finds the display name of the desktop's mailto program by reading two kinds of file with one
 * small parser. The lists are walked in order, configuration folders before application folders,
 * and the desktop entries named by the deciding list are then searched for their Name. The
 * overload without arguments supplies the session's standard folders.
 */
#include "ui/common/MailHandler.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTextStream>

namespace nimbrel {

namespace {

// The value of `key` in `group` of a desktop-entry-style file.
std::optional<QString> entryValue(const QString& path, const QString& group, const QString& key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QTextStream in(&file);
    bool inGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(u'[')) {
            // Each header ends the group before it, so a key of the same name in another group is
            // not taken.
            inGroup = line == u'[' + group + u']';
            continue;
        }
        if (!inGroup)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        // The key must match whole: "Name[de]=Post" is passed over when "Name" is sought. A line
        // without "=", or with nothing before it, is skipped.
        if (equals > 0 && line.left(equals).trimmed() == key)
            return line.mid(equals + 1).trimmed();
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> mailHandlerName(const QStringList& configFolders, const QStringList& applicationFolders)
{
    QStringList lists;
    for (const QString& folder : configFolders)
        lists.append(QDir(folder).filePath(QStringLiteral("mimeapps.list")));
    for (const QString& folder : applicationFolders)
        lists.append(QDir(folder).filePath(QStringLiteral("mimeapps.list")));
    for (const QString& list : lists) {
        const auto value = entryValue(list, QStringLiteral("Default Applications"), QStringLiteral("x-scheme-handler/mailto"));
        // A missing file, group or key moves on to the next list, but a key with an empty value
        // counts as found and ends the search with no name.
        if (!value)
            continue;
        // For "a.desktop;b.desktop;" a.desktop is tried in all the folders before b.desktop is
        // looked at.
        for (const QString& entry : value->split(u';', Qt::SkipEmptyParts)) {
            // An entry's name may hide its folder: "org-x-y.desktop" is org/x/y.desktop too.
            for (const QString& folder : applicationFolders) {
                for (const QString& name : {entry, QString(entry).replace(u'-', u'/')}) {
                    const auto shown = entryValue(QDir(folder).filePath(name), QStringLiteral("Desktop Entry"), QStringLiteral("Name"));
                    if (shown && !shown->isEmpty())
                        return shown;
                }
            }
        }
        return std::nullopt; // the first list that names a handler decides
    }
    return std::nullopt;
}

std::optional<QString> mailHandlerName()
{
    return mailHandlerName(QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation),
                           QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation));
}

} // namespace nimbrel
