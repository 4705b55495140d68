/*
 * Runs the built program in child processes with a temporary home and the fixture's own session
 * bus, and talks to it there through a separate client connection. environment() ties the parts
 * together: direct launches, runs to the end and bus activation use the same variables, and
 * instances() recognises the fixture's processes by the bus address among them. Preferences are
 * written to the file the program will read, so set them before starting it. Destruction stops
 * both the launched processes and those found through their environment.
 */
#include "ProgramFixture.h"

#include "base/Settings.h"
#include "model/BusNames.h"
#include "model/TransportPreference.h"
#include "support/Waiting.h"

#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QDBusServiceWatcher>

#include <csignal>

namespace nimbrel::testing {

using namespace std::chrono_literals;

QString nimbrelProgram()
{
    return QStringLiteral(NIMBREL_PROGRAM);
}

// Tells whether an answer came within the bound, not whether the call succeeded: an error reply
// counts as an answer too.
bool waitForAnswer(const QDBusPendingCall& call, std::chrono::milliseconds bound)
{
    // The answer lands on the bus's own thread; the watcher's signal is what wakes this one.
    QDBusPendingCallWatcher watcher(call);
    bool answered = watcher.isFinished();
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, [&answered] { answered = true; });
    return spinUntil([&] { return answered; }, bound);
}

// The connection name contains this object's address, because Qt hands back the existing
// connection when a name is reused. Two fixtures alive at once thus get separate connections. bus_
// must be constructed before client_, as its address is read here.
ProgramFixture::ProgramFixture()
    : client_(QDBusConnection::connectToBus(bus_.address(), QStringLiteral("program-test-%1").arg(quintptr(this))))
{
}

ProgramFixture::~ProgramFixture()
{
    // Processes that are not children of this fixture come first. They have no QProcess to stop
    // them, so they are signalled by pid, and the wait is skipped when the signal could not be
    // sent, for example because the process has already gone.
    for (qint64 pid : instances()) {
        bool ours = false;
        for (const auto& process : started_)
            ours = ours || process->processId() == pid;
        if (!ours && ::kill(pid_t(pid), SIGTERM) == 0) // started by one of ours for a relaunch
            waitForExit(pid);
    }
    for (const auto& process : started_) {
        if (process->state() != QProcess::NotRunning) {
            // Asks politely first, then kills after 5 s. The second wait lets QProcess collect the
            // exit before the object is destroyed.
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
            process->waitForFinished(5000);
        }
    }
    QDBusConnection::disconnectFromBus(client_.name());
}

QString ProgramFixture::configFile() const
{
    // Must agree with XDG_CONFIG_HOME in environment(), or the preferences written here would not
    // reach the program.
    return home_.file(QStringLiteral("config/Nimbrel/Nimbrel.conf"));
}

// No value removes the key, whereas an empty string is stored as a value.
void ProgramFixture::setTransportPreference(const std::optional<QString>& value)
{
    QDir().mkpath(QFileInfo(configFile()).path());
    Settings settings(configFile());
    if (value)
        settings.setText(transportPreferenceKey, *value);
    else
        settings.remove(transportPreferenceKey);
}

QProcessEnvironment ProgramFixture::environment() const
{
    // Starts from the caller's environment. The inserts below replace variables of the same name,
    // so they have to come after it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home_.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.file(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home_.file(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home_.file(QStringLiteral("cache")));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_.address());
    // No socket exists at this path, so a connection to the system bus fails instead of reaching
    // the machine's real one.
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/system-bus"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("nimbrel.shell.debug=true"));
    return environment;
}

// Lets the bus start the program by itself when its name is called. True means that the service
// file could be opened and the bus accepted both calls.
bool ProgramFixture::makeActivatable()
{
    QFile service(QDir(bus_.serviceFolder()).filePath(bus_names::service + QStringLiteral(".service")));
    if (!service.open(QIODevice::WriteOnly))
        return false;
    service.write(QStringLiteral("[D-BUS Service]\nName=%1\nExec=%2 --gapplication-service\n")
                      .arg(bus_names::service, nimbrelProgram())
                      .toUtf8());
    // Closing flushes the file, which has to be complete before ReloadConfig makes the bus read
    // it.
    service.close();
    // Without this registration QtDBus cannot marshal the string map passed to
    // UpdateActivationEnvironment.
    qDBusRegisterMetaType<QMap<QString, QString>>();
    // The bus launches activated programs with its own activation environment, not this process's,
    // so the fixture's variables must be handed over explicitly.
    const QProcessEnvironment ours = environment();
    QMap<QString, QString> activation;
    for (const QString& name : ours.keys())
        activation.insert(name, ours.value(name));
    const QDBusMessage updated = client_.call(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("UpdateActivationEnvironment")) << QVariant::fromValue(activation));
    const QDBusMessage reloaded = client_.call(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("ReloadConfig")));
    return updated.type() == QDBusMessage::ReplyMessage && reloaded.type() == QDBusMessage::ReplyMessage;
}

QProcess& ProgramFixture::start(QStringList arguments, bool isolated, const QString& program)
{
    const QString executable = program.isEmpty() ? nimbrelProgram() : program;
    if (!isolated)
        return launch(executable, arguments);
    // Prepended in reverse, giving: unshare --net program arguments. As the program replaces
    // unshare, the pid QProcess knows is the program's own, which the destructor's comparison
    // relies on.
    arguments.prepend(executable);
    arguments.prepend(QStringLiteral("--net"));
    return launch(QStringLiteral("unshare"), arguments); // unshare execs the program in place
}

// Returns the pid that owns the bus name, or nothing if the name is not taken in time.
std::optional<qint64> ProgramFixture::startDemo()
{
    setTransportPreference(QStringLiteral("demo"));
    start();
    return ownerPid();
}

QProcess& ProgramFixture::startIn(const NetworkNamespace& place, const QStringList& arguments)
{
    const QStringList command = place.commandLine(QStringList {nimbrelProgram()} + arguments); // execs in place too
    return launch(command.first(), command.mid(1));
}

QProcess& ProgramFixture::launch(const QString& executable, const QStringList& arguments)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment());
    process->start(executable, arguments);
    process->waitForStarted(10000);
    // The vector holds pointers, so the returned reference stays valid when later launches make it
    // grow.
    started_.push_back(std::move(process));
    return *started_.back();
}

// Returns the exit code, or -1 when the program did not start or was killed for exceeding the
// bound. The process stays out of started_, so firstErrors() does not read its output.
int ProgramFixture::runToEnd(const QStringList& arguments, std::chrono::milliseconds bound)
{
    QProcess second;
    second.setProcessEnvironment(environment());
    second.start(nimbrelProgram(), arguments);
    if (!second.waitForStarted(10000))
        return -1;
    if (!spinUntil([&] { return second.state() == QProcess::NotRunning; }, bound)) {
        second.kill();
        second.waitForFinished(5000);
        return -1;
    }
    return second.exitCode();
}

std::optional<qint64> ProgramFixture::ownerPid(std::chrono::milliseconds bound)
{
    // Woken by the name changing hands.
    QDBusServiceWatcher watcher(bus_names::service, client_, QDBusServiceWatcher::WatchForOwnerChange);
    std::optional<qint64> pid;
    spinUntil(
        [&] {
            // While nobody owns the name the reply is an error, so pid stays empty and the wait
            // goes on.
            const QDBusReply<uint> reply = client_.interface()->servicePid(bus_names::service);
            if (reply.isValid() && reply.value() > 0)
                pid = reply.value();
            return pid.has_value();
        },
        bound);
    return pid;
}

// Matches the executable's file name and the session bus address, so a copy of the program running
// on another bus is not counted.
std::vector<qint64> ProgramFixture::instances() const
{
    std::vector<qint64> found;
    const QString program = QFileInfo(nimbrelProgram()).fileName();
    const QByteArray ourBus = "DBUS_SESSION_BUS_ADDRESS=" + bus_.address().toUtf8();
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const qint64 pid = entry.toLongLong(&isNumber);
        // An unreadable link gives an empty target, which differs from the program's name and is
        // skipped. A target of /a/b/prog is compared as prog.
        if (!isNumber || QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget().section(u'/', -1) != program)
            continue;
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        // Entries are separated by NUL bytes. Comparing whole entries keeps an address that merely
        // begins with ours from matching.
        if (environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(ourBus))
            found.push_back(pid);
    }
    return found;
}

QDBusPendingCall ProgramFixture::callLater(const QString& interface, const QString& method, const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(bus_names::service, bus_names::path, interface, method);
    message.setArguments(arguments);
    // The call ends with an error after 60 s, so a longer bound in call() gains nothing.
    return client_.asyncCall(message, 60000);
}

QDBusMessage ProgramFixture::call(const QString& interface, const QString& method, const QVariantList& arguments,
                                  std::chrono::milliseconds bound)
{
    QDBusPendingCall pending = callLater(interface, method, arguments);
    // Running out of time yields a default message of type InvalidMessage, which tells it apart
    // from an error reply sent by the program.
    return waitForAnswer(pending, bound) ? pending.reply() : QDBusMessage();
}

QString ProgramFixture::firstErrors()
{
    if (!started_.empty())
        firstErrors_ += QString::fromUtf8(started_.front()->readAllStandardError());
    return firstErrors_;
}

} // namespace nimbrel::testing
