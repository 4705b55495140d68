/*
 * Picks the computer's display name: a small shell-like parser takes the pretty name from the
 * machine-info text, and a file that is missing, unreadable or without such a name leads to the
 * host name.
 */
#include "platform/linux/ComputerName.h"

#include <QFile>
#include <QSysInfo>

namespace nimbrel {

namespace {

// A double-quoted value up to its closing quote: a backslash escapes only what the shell lets it.
QString doubleQuoted(QStringView text)
{
    QString value;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"')
            return value;
        // A backslash followed by a quote gives just the quote, while one followed by n keeps both
        // characters. A backslash at the very end is kept.
        if (c == u'\\' && i + 1 < text.size() && QStringView(u"\"\\`$").contains(text[i + 1]))
            value.append(text[++i]);
        else
            value.append(c);
    }
    return value; // unclosed: what there is
}

QString bare(QStringView text)
{
    QString value;
    for (qsizetype i = 0; i < text.size(); ++i)
        value.append(text[i] == u'\\' && i + 1 < text.size() ? text[++i] : text[i]);
    return value;
}

} // namespace

QString prettyHostnameIn(const QString& machineInfo)
{
    QString pretty;
    for (const QStringView line : QStringView(machineInfo).split(u'\n')) {
        const QStringView assignment = line.trimmed();
        const qsizetype equals = assignment.indexOf(u'=');
        // A commented-out assignment keeps the # in its name part, so it is skipped here too.
        if (equals < 0 || assignment.left(equals).trimmed() != u"PRETTY_HOSTNAME")
            continue;
        const QStringView value = assignment.mid(equals + 1).trimmed();
        if (value.startsWith(u'"'))
            pretty = doubleQuoted(value.mid(1));
        else if (value.startsWith(u'\''))
            pretty = value.mid(1).left(value.mid(1).indexOf(u'\'')).toString();
        else
            pretty = bare(value);
    }
    return pretty;
}

QString computerName(const QString& machineInfoFile)
{
    QFile file(machineInfoFile);
    if (file.open(QIODevice::ReadOnly)) {
        const QString pretty = prettyHostnameIn(QString::fromUtf8(file.read(64 * 1024)));
        // A name of blanks counts as none, but a name that passes is returned untrimmed.
        if (!pretty.trimmed().isEmpty())
            return pretty;
    }
    return QSysInfo::machineHostName();
}

} // namespace nimbrel
