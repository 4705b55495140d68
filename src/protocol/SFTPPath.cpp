/*
 * Cleans, compares and joins slash-separated paths purely as text, without asking the server.
 */
#include "protocol/SFTPPath.h"

#include <algorithm>

namespace nimbrel::SFTPPath {

bool containsControlCharacters(const QString& path)
{
    return std::any_of(path.begin(), path.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

std::optional<QString> normalized(const QString& path)
{
    if (!path.startsWith(u'/') || containsControlCharacters(path))
        return std::nullopt;
    QStringList kept;
    // "/a//b/../c" keeps a and b, drops b at the "..", then adds c, giving "/a/c".
    for (const QString& component : path.split(u'/', Qt::SkipEmptyParts)) {
        if (component == u".")
            continue;
        if (component == u"..") {
            // A ".." at the top has nothing to remove and is ignored, so "/../x" becomes "/x".
            if (!kept.isEmpty())
                kept.removeLast();
            continue;
        }
        kept.append(component);
    }
    return u'/' + kept.join(u'/');
}

bool isInsideRoots(const QString& path, const QStringList& roots)
{
    const auto normalizedPath = normalized(path);
    if (!normalizedPath)
        return false;
    for (const QString& root : roots) {
        const auto normalizedRoot = normalized(root);
        if (!normalizedRoot)
            continue;
        // The added slash keeps "/DCIM2" from counting as inside "/DCIM". The root "/" needs its
        // own test, because no normalized path starts with "//".
        if (*normalizedRoot == u"/" || *normalizedRoot == *normalizedPath
            || normalizedPath->startsWith(*normalizedRoot + u'/'))
            return true;
    }
    return false;
}

std::optional<QString> child(const QString& directory, const QString& name)
{
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/') || containsControlCharacters(name))
        return std::nullopt;
    // Dropping the trailing slash makes "/" and "DCIM" join as "/DCIM", not "//DCIM".
    const QString parent = directory.endsWith(u'/') ? directory.chopped(1) : directory;
    return parent + u'/' + name;
}

} // namespace nimbrel::SFTPPath
