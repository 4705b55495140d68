#include "protocol/IncomingFileShare.h"

#include "base/Text.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <functional>
#include <sys/stat.h>

namespace nimbrel {

namespace {

const QString fallbackName = QStringLiteral("received-file");
constexpr qsizetype maximumNameBytes = 200;

struct NameParts {
    QString stem;
    QString suffix; // "." and the extension, or empty
};

// The extension is what follows the last dot, unless that dot opens the name.
NameParts split(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot <= 0 || dot == name.size() - 1)
        return {name, {}};
    return {name.first(dot), name.sliced(dot)};
}

// No hidden files and no "..": leading dots and spaces go, runs of dots become one.
QString withoutDotTricks(QString name)
{
    while (name.contains(QStringLiteral("..")))
        name.replace(QStringLiteral(".."), QStringLiteral("."));
    for (;;) {
        const QString trimmed = text::trimmed(name);
        if (!trimmed.startsWith(u'.'))
            return trimmed;
        name = trimmed.sliced(1);
    }
}

QString uniqueFileName(const QString& name, const std::function<bool(const QString&)>& taken)
{
    if (!taken(name))
        return name;
    const NameParts parts = split(name);
    for (qint64 n = 1;; ++n) {
        const QString candidate = parts.stem + QStringLiteral(" (%1)").arg(n) + parts.suffix;
        if (!taken(candidate))
            return candidate;
    }
}

QSet<QString> canonicalSet(const QStringList& names)
{
    QSet<QString> set;
    for (const QString& name : names)
        set.insert(text::canonical(name));
    return set;
}

// lstat, so that a dangling link counts as taken too.
bool existsInFolder(const QString& folder, const QString& name)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(QDir(folder).filePath(name)).constData(), &info) == 0;
}

} // namespace

QString IncomingFileShare::cleanedFileName(const QString& name)
{
    QString cleaned;
    cleaned.reserve(name.size());
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c == u'/' || c == u':' || c.unicode() == 0x7f)
            continue;
        cleaned.append(c);
    }
    return cleaned;
}

QString IncomingFileShare::safeFileName(const std::optional<QString>& name)
{
    if (!name || name->isEmpty())
        return fallbackName;
    QString path = *name;
    path.replace(u'\\', u'/');
    const QStringList pieces = path.split(u'/', Qt::SkipEmptyParts);
    const QString cleaned = withoutDotTricks(cleanedFileName(pieces.isEmpty() ? QString() : pieces.last()));
    if (cleaned.isEmpty())
        return fallbackName;
    return safeReceivedFileName(cleaned);
}

QString safeReceivedFileName(const QString& name)
{
    if (name.toUtf8().size() <= maximumNameBytes)
        return name;
    const NameParts parts = split(name);
    const qsizetype suffixBytes = parts.suffix.toUtf8().size();
    if (suffixBytes < maximumNameBytes) {
        // A stem cut to nothing would leave a hidden ".ext" file, and one cut
        // after a dot a "..": cut the whole name then.
        QString stem = text::prefixFittingUtf8(parts.stem, maximumNameBytes - suffixBytes);
        while (stem.endsWith(u'.'))
            stem.chop(1);
        if (!stem.isEmpty())
            return text::trimmed(stem + parts.suffix);
    }
    // The cut may end in a space that trimming would otherwise have taken.
    const QString whole = text::trimmed(text::prefixFittingUtf8(name, maximumNameBytes));
    return whole.isEmpty() ? fallbackName : whole;
}

QString IncomingFileShare::uniqueFileName(const QString& name, const QStringList& taken)
{
    const QSet<QString> canonicalTaken = canonicalSet(taken);
    return nimbrel::uniqueFileName(name, [&](const QString& candidate) {
        return canonicalTaken.contains(text::canonical(candidate));
    });
}

QString IncomingFileShare::uniqueFileNameIn(const QString& folder, const QString& name)
{
    const QSet<QString> canonicalTaken =
        canonicalSet(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    return nimbrel::uniqueFileName(name, [&](const QString& candidate) {
        return canonicalTaken.contains(text::canonical(candidate)) || existsInFolder(folder, candidate);
    });
}

} // namespace nimbrel
