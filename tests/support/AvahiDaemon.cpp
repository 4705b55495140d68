/*
 * Runs a real avahi-daemon in a given network namespace on configuration generated for the test.
 * The constructor writes the daemon's configuration and one XML file per service into a temporary
 * folder, then starts a shell that mounts this folder over /etc/avahi and becomes the daemon.
 * Output collects in log_ while the event loop runs, and waitUntilReady reads the daemon's
 * progress from that text. AdvertisedPhone pairs two such daemons, one publishing a device record
 * and one attached to a bus.
 */
#include "support/AvahiDaemon.h"

#include "support/Waiting.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>

namespace nimbrel::testing {

namespace {

bool write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray escaped(const QByteArray& text)
{
    // Names and TXT values land inside XML elements, so a name such as a&b has to be written as
    // a&amp;b or the service file would not parse.
    return QString::fromUtf8(text).toHtmlEscaped().toUtf8();
}

QByteArray serviceFile(const AvahiServiceRecord& service)
{
    QByteArray file = "<?xml version=\"1.0\" standalone='no'?>\n"
                      "<!DOCTYPE service-group SYSTEM \"avahi-service.dtd\">\n<service-group><name>"
        + escaped(service.name.toUtf8()) + "</name><service><type>" + escaped(service.type.toUtf8()) + "</type><port>"
        + QByteArray::number(service.port) + "</port>";
    for (const QByteArray& txt : service.txt)
        file += "<txt-record>" + escaped(txt) + "</txt-record>";
    return file + "</service></service-group>\n";
}

} // namespace

bool AvahiDaemon::available()
{
    return NetworkNamespace::available() && QFile::exists(QStringLiteral("/usr/sbin/avahi-daemon"))
        && !QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty();
}

AvahiDaemon::AvahiDaemon(const NetworkNamespace& where, Config config)
    : config_(std::move(config))
{
    const QDir folder(folder_.path());
    // The folder takes the place of /etc/avahi, so this subfolder becomes /etc/avahi/services,
    // where the daemon looks for static service files.
    folder.mkdir(QStringLiteral("services"));
    const QByteArray daemonConfig = "[server]\nhost-name=" + config_.hostName.toUtf8()
        + "\nuse-ipv4=yes\nuse-ipv6=no\nallow-interfaces=" + config_.interface.toUtf8()
        + "\nenable-dbus=" + (config_.busAddress ? "yes" : "no")
        + "\n[wide-area]\nenable-wide-area=no\n[publish]\npublish-hinfo=no\npublish-workstation=no\n";
    bool written = write(folder.filePath(QStringLiteral("avahi-daemon.conf")), daemonConfig);
    // Files are named by index (0.service, 1.service), so a service name never has to be a valid
    // file name. After one failure the remaining files are skipped.
    for (qsizetype i = 0; i < config_.services.size(); ++i)
        written = written
            && write(folder.filePath(QStringLiteral("services/%1.service").arg(i)), serviceFile(config_.services[i]));
    // process_ stays null here, which waitUntilReady answers with false and the destructor
    // accepts.
    if (!written)
        return;

    process_ = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (config_.busAddress)
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), *config_.busAddress);
    process_->setProcessEnvironment(environment);
    // Both output streams must reach log_, since readiness is judged from the daemon's messages.
    process_->setProcessChannelMode(QProcess::MergedChannels);
    // Should the test be killed, the daemon goes with it.
    process_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    QObject::connect(process_.get(), &QProcess::readyRead, [this] { log_ += process_->readAll(); });
    // A tmpfs /run keeps its pid file and socket apart from any other daemon's.
    const QString script
        = QStringLiteral("mount -t tmpfs tmpfs /run && mount --bind \"$1\" /etc/avahi && "
                         "exec /usr/sbin/avahi-daemon --no-chroot --no-drop-root --no-rlimits --no-proc-title "
                         "-f /etc/avahi/avahi-daemon.conf");
    // The second "sh" becomes $0 of the script and the folder's path becomes $1. The && chain
    // keeps the daemon from starting on the machine's own /run or /etc/avahi if a mount fails, and
    // exec leaves no shell waiting in between.
    const QStringList command
        = where.commandLine({QStringLiteral("unshare"), QStringLiteral("--mount"), QStringLiteral("sh"),
                             QStringLiteral("-c"), script, QStringLiteral("sh"), folder_.path()});
    process_->start(command.first(), command.mid(1));
}

AvahiDaemon::~AvahiDaemon()
{
    if (!process_ || process_->state() == QProcess::NotRunning)
        return;
    // Asks politely first and kills after 5 seconds; the last wait reaps the process before the
    // QProcess is destroyed.
    process_->terminate();
    if (!process_->waitForFinished(5000))
        process_->kill();
    process_->waitForFinished(5000);
}

bool AvahiDaemon::waitUntilReady(std::chrono::milliseconds bound)
{
    if (!process_)
        return false;
    // One "successfully established" line is expected per service; with no services the startup
    // line alone is enough.
    const qsizetype expected = config_.services.size();
    return spinUntil(
               [&] {
                   // An ended process also stops the wait, so a daemon that fails at once does not
                   // use up the whole bound; the check after spinUntil turns that case into false.
                   return process_->state() == QProcess::NotRunning
                       || (log_.contains("Server startup complete")
                           && log_.count("successfully established") >= expected);
               },
               bound)
        && process_->state() != QProcess::NotRunning;
}

AdvertisedPhone::AdvertisedPhone(const TwoHosts& hosts, const QString& busAddress, const QString& deviceId,
                                 const QString& deviceName, quint16 tcpPort)
    : phone(hosts.phone,
            {QStringLiteral("phone"),
             hosts.phoneInterface,
             std::nullopt,
             {{deviceId,
               QStringLiteral("_kdeconnect._udp"),
               tcpPort,
               {"id=" + deviceId.toUtf8(), "name=" + deviceName.toUtf8(), "type=phone", "protocol=8"}}}})
    , computer(hosts.computer, {QStringLiteral("computer"), hosts.computerInterface, busAddress, {}})
{
}

::testing::AssertionResult AdvertisedPhone::waitUntilReady()
{
    // The waits run one after the other, each with its own default bound of 20 seconds, so a
    // failure may take about 40 seconds to show.
    if (!phone.waitUntilReady())
        return ::testing::AssertionFailure() << "the phone's daemon: " << phone.log().toStdString();
    if (!computer.waitUntilReady())
        return ::testing::AssertionFailure() << "our daemon: " << computer.log().toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace nimbrel::testing
