/*
 * Manages the desktop entry that starts the app at login. The file itself is the only record of
 * the setting: status() reads it anew on each call, and setEnabled() writes or removes it and then
 * reports what status() finds. The command passes through two layers of escaping on its way into
 * the Exec line.
 */
#include "model/LoginItem.h"

#include "base/Files.h"
#include "base/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace nimbrel {

namespace {

// Inside double quotes, '"', '`', '$' and '\' are escaped, and '%' is doubled
// because the launcher expands field codes.
QString quotedArgument(const QString& argument)
{
    // Each argument is quoted, even one without spaces. An argument 100% becomes "100%%" with its
    // quotes.
    QString quoted = QStringLiteral("\"");
    for (QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted.append(u'\\');
        else if (c == u'%')
            quoted.append(u'%');
        quoted.append(c);
    }
    return quoted + u'"';
}

// The string-value escapes, applied to the Exec line as a whole.
QString escapedValue(const QString& value)
{
    // Runs after the quoting and so doubles the backslashes that quoting added: a$b becomes "a\$b"
    // there and "a\\$b" here. A reader undoes the two layers in the opposite order.
    QString escaped;
    for (QChar c : value) {
        switch (c.unicode()) {
        case u'\\': escaped.append(QStringLiteral("\\\\")); break;
        case u'\n': escaped.append(QStringLiteral("\\n")); break;
        case u'\t': escaped.append(QStringLiteral("\\t")); break;
        case u'\r': escaped.append(QStringLiteral("\\r")); break;
        default: escaped.append(c);
        }
    }
    return escaped;
}

// The value of `key` in the [Desktop Entry] group, as written.
std::optional<QString> entryValue(const QString& contents, QStringView key)
{
    bool inMainGroup = false;
    for (QStringView line : QStringView(contents).split(u'\n')) {
        line = line.trimmed();
        if (line.startsWith(u'[')) {
            // Every group header sets this again, so keys in later groups, such as desktop
            // actions, are not mistaken for the entry's own.
            inMainGroup = line == u"[Desktop Entry]";
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // The first match wins. Only the first "=" separates, so the value may contain more of
        // them.
        if (inMainGroup && equals > 0 && line.first(equals).trimmed() == key)
            return line.sliced(equals + 1).trimmed().toString();
    }
    return std::nullopt;
}

} // namespace

LoginItem::LoginItem(QString autostartFolder, QString entryName, QStringList command, QObject* parent)
    : QObject(parent)
    , autostartFolder_(std::move(autostartFolder))
    , entryName_(std::move(entryName))
    , command_(std::move(command))
{
}

QString LoginItem::entryPath() const
{
    return autostartFolder_ + u'/' + entryName_ + QStringLiteral(".desktop");
}

QString LoginItem::execValue(const QStringList& command)
{
    QStringList arguments;
    for (const QString& argument : command)
        arguments.append(quotedArgument(argument));
    return escapedValue(arguments.join(u' '));
}

LoginItemStatus LoginItem::status() const
{
    QFile file(entryPath());
    // A file that exists but cannot be opened also counts as not registered.
    if (!file.open(QIODevice::ReadOnly))
        return LoginItemStatus::notRegistered;
    const QString contents = QString::fromUtf8(file.readAll());
    // The desktop's session settings switch an entry off with either key.
    if (entryValue(contents, u"Hidden") == u"true" || entryValue(contents, u"X-GNOME-Autostart-enabled") == u"false")
        return LoginItemStatus::notRegistered;
    return LoginItemStatus::enabled;
}

LoginItemStatus LoginItem::setEnabled(bool enabled)
{
    bool done = false;
    if (enabled) {
        const QString entry = QStringLiteral("[Desktop Entry]\n"
                                             "Type=Application\n"
                                             "Name=Nimbrel\n"
                                             "Exec=%1\n"
                                             "X-GNOME-Autostart-enabled=true\n")
                                  .arg(execValue(command_));
        // The autostart folder is the desktop's: made private when missing, left alone when present.
        done = (QFileInfo(autostartFolder_).isDir() || files::ensurePrivateFolder(autostartFolder_))
            && files::writeAtomically(entryPath(), entry.toUtf8());
    } else {
        // An entry that is already missing counts as done, so disabling twice logs no failure.
        done = !QFileInfo::exists(entryPath()) || QFile::remove(entryPath());
    }
    if (!done)
        qCWarning(logLoginItem) << "open at login" << (enabled ? "register" : "unregister") << "failed:" << entryPath();
    // Read back from the file rather than taken from the request, so after a failed write or
    // removal the caller gets the state that really holds. The signal is emitted on failure too,
    // and only after the file operation.
    const LoginItemStatus now = status();
    Q_EMIT changed();
    return now;
}

} // namespace nimbrel
