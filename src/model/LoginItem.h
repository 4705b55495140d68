#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace nimbrel {

enum class LoginItemStatus {
    enabled,          // the app opens at login
    requiresApproval, // registered, but the user must still allow it (does not occur with XDG autostart)
    notRegistered,    // the app does not open at login
};

// The note under the open-at-login switch while the status is requiresApproval.
enum class LoginItemNote { offInSystemSettings };

// Open at login, as an XDG autostart entry: `<autostart folder>/<name>.desktop`
// runs `command` when the desktop session starts. One object serves every view
// that shows the switch; `changed` tells them to read the status again.
class LoginItem : public QObject {
    Q_OBJECT
public:
    // `autostartFolder` is $XDG_CONFIG_HOME/autostart; `command` the program and its arguments.
    LoginItem(QString autostartFolder, QString entryName, QStringList command, QObject* parent = nullptr);

    // Enabled while our entry exists and the desktop has not hidden or disabled it.
    LoginItemStatus status() const;

    // Writes or removes the entry; a failure is logged. Answers the status afterwards.
    LoginItemStatus setEnabled(bool enabled);

    QString entryPath() const;

    // The entry's Exec value: each argument quoted, and escaped as the Desktop
    // Entry specification asks, so that spaces, quotes, "$", "%" and
    // backslashes reach the program unchanged.
    static QString execValue(const QStringList& command);

Q_SIGNALS:
    void changed();

private:
    QString autostartFolder_;
    QString entryName_;
    QStringList command_;
};

} // namespace nimbrel
