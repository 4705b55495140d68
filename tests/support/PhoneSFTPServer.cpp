/*
 * Runs a real sshd on loopback for the length of a test and gives SFTP access to a throwaway
 * account. The constructor works in a fixed order: storage folder and host key, account,
 * ownership, password, then start(), which sets port_; a return before that leaves port_ at 0, and
 * isRunning() reports it. The connection controls act on sshd's process tree as /proc shows it,
 * ending, freezing or resuming processes by signal. The destructor takes things down in the
 * opposite order: processes, account, then the folder's ownership.
 */
#include "support/PhoneSFTPServer.h"

#include "support/Waiting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRandomGenerator>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace nimbrel::testing {

namespace {

const QString sshd = u"/usr/sbin/sshd"_s;

// Letters and digits alone, so the result can stand in the "user:password" line for chpasswd
// without a colon or newline splitting it.
QString randomText(int length)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString text;
    // sizeof counts the closing zero: 63 - 1 = 62, and bounded(62) gives 0 to 61, the indexes of
    // the 62 characters.
    for (int i = 0; i < length; ++i)
        text.append(QLatin1Char(alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet) - 1)]));
    return text;
}

// True when the program started, ended by itself within 30 s and returned 0. Closing the write
// channel gives the program the end of its input, which one like chpasswd reads up to before it
// acts.
bool run(const QString& program, const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return false;
    process.write(input);
    process.closeWriteChannel();
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Tests that run at once each add a user: one may find the account files locked for a moment.
bool runAccountCommand(const QString& program, const QStringList& arguments, const QByteArray& input = {})
{
    // The tries follow one another without a pause, and the first success ends them.
    for (int attempt = 0; attempt < 5; ++attempt)
        if (run(program, arguments, input))
            return true;
    return false;
}

// Users of test runs that died: their storage went with the run's folder.
void removeAbandonedUsers()
{
    QFile accounts(u"/etc/passwd"_s);
    if (!accounts.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray& line : accounts.readAll().split('\n')) {
        // A line reads name:password:uid:gid:comment:home:shell, so field 0 is the name and field
        // 5 the home. The empty piece after the last newline has one field and fails the size
        // check.
        const QList<QByteArray> fields = line.split(':');
        // The name, the end of the home path and the missing folder must agree. A run going on at
        // the same time makes its folder before its account, so its user does not match here.
        if (fields.size() >= 6 && fields[0].startsWith("nbsftp") && fields[5].endsWith("/storage")
            && !QFileInfo::exists(QString::fromUtf8(fields[5])))
            run(u"/usr/sbin/userdel"_s, {u"-f"_s, QString::fromUtf8(fields[0])});
    }
}

bool portLooksFree(quint16 port)
{
    // A trial bind, undone at once, so the answer is a hint: another process can take the port
    // before sshd does. start() therefore waits for sshd's own message and otherwise tries the
    // next port.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    const bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return free;
}

bool writePrivateKey(const QString& path, EVP_PKEY* key)
{
    // The mode is narrowed to 0600 before the key goes in, since sshd refuses a host key that
    // others can read.
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "w");
    if (!file)
        return false;
    ::fchmod(::fileno(file), 0600);
    const bool written = PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    // fclose() writes out what is still buffered, so its result counts too. It stands first so
    // that the file is closed even when writing the key failed.
    return std::fclose(file) == 0 && written;
}

} // namespace

std::optional<QString> PhoneSFTPServer::unavailableReason()
{
    if (::geteuid() != 0)
        return u"needs root: sshd runs as root and the test's login user is made with useradd"_s;
    if (!QFileInfo(sshd).isExecutable())
        return u"needs OpenSSH's sshd at /usr/sbin/sshd (package openssh-server)"_s;
    return std::nullopt;
}

PhoneSFTPServer::PhoneSFTPServer(const std::shared_ptr<EVP_PKEY>& hostKey, const QStringList& extraConfig)
{
    if (unavailableReason())
        return;
    // removeAbandonedUsers() finds leftovers by this prefix, so the two must stay the same.
    user_ = u"nbsftp"_s + randomText(8).toLower();
    password_ = randomText(28);
    storage_ = folder_.file(u"storage"_s);
    // The user reaches its storage through the test's private folder.
    if (!QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                   | QFile::ExeGroup | QFile::ExeOther)
        || !QDir().mkdir(storage_) || !writePrivateKey(folder_.file(u"host_key"_s), hostKey.get()))
        return;
    removeAbandonedUsers();
    // The home is the storage folder made above; -M keeps useradd from creating one itself.
    userMade_ = runAccountCommand(u"/usr/sbin/useradd"_s, {u"-M"_s, u"-d"_s, storage_, u"-s"_s, u"/bin/sh"_s, user_});
    const passwd* account = userMade_ ? ::getpwnam(user_.toUtf8().constData()) : nullptr;
    // mkdir ran as root, so without the change of owner the user could not write to its own
    // storage.
    if (!account || ::chown(QFile::encodeName(storage_).constData(), account->pw_uid, account->pw_gid) != 0)
        return;
    if (!runAccountCommand(u"/usr/sbin/chpasswd"_s, {}, (user_ + u':' + password_).toUtf8()))
        return;
    QDir().mkpath(u"/run/sshd"_s); // sshd's privilege separation needs it
    start(extraConfig);
}

PhoneSFTPServer::~PhoneSFTPServer()
{
    if (sshd_.state() != QProcess::NotRunning) {
        // A stopped process acts on SIGTERM only after SIGCONT, so the server is woken first. The
        // connections are found as children of the listener, so they are dropped while it still
        // runs.
        answerAgain();
        dropConnections();
        sshd_.terminate();
        if (!sshd_.waitForFinished(10000))
            sshd_.kill();
        sshd_.waitForFinished(10000);
    }
    if (userMade_)
        runAccountCommand(u"/usr/sbin/userdel"_s, {u"-f"_s, user_}); // its last session may still be ending
    // The storage belongs to the user: hand it back so that the folder goes.
    const QByteArray storage = QFile::encodeName(storage_);
    ::chown(storage.constData(), ::geteuid(), ::getegid());
}

bool PhoneSFTPServer::start(const QStringList& extraConfig)
{
    // One round per candidate port, with a fresh config file and a new sshd. The first sshd that
    // reports it is listening ends the search.
    for (quint16 port = 1739; port <= 1764; ++port) {
        if (!portLooksFree(port))
            continue;
        QStringList config {
            u"ListenAddress 127.0.0.1:%1"_s.arg(port), u"HostKey "_s + folder_.file(u"host_key"_s),
            u"PidFile none"_s, u"UsePAM no"_s, u"PasswordAuthentication yes"_s,
            u"KbdInteractiveAuthentication no"_s, u"PubkeyAuthentication no"_s, u"PermitRootLogin no"_s,
            u"AllowUsers "_s + user_, u"AuthorizedKeysFile none"_s, u"UseDNS no"_s, u"MaxStartups 64"_s,
            u"Subsystem sftp internal-sftp"_s, u"ForceCommand internal-sftp"_s, u"LogLevel INFO"_s,
        };
        // For most keywords sshd keeps the first value it reads, so a line added here can set
        // something new but does not override a setting from the list above.
        config += extraConfig;
        const QString configPath = folder_.file(u"sshd_config"_s);
        QFile file(configPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        file.write((config.join(u'\n') + u'\n').toUtf8());
        file.close();

        // Starts empty in each round, so log() shows the latest sshd and not one that failed on an
        // earlier port.
        output_.clear();
        sshd_.setProcessChannelMode(QProcess::SeparateChannels);
        QObject::disconnect(&sshd_, nullptr, nullptr, nullptr);
        QObject::connect(&sshd_, &QProcess::readyReadStandardError, [this] { output_ += sshd_.readAllStandardError(); });
        // A test that dies takes its server along.
        sshd_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        // -D keeps sshd in the foreground, so processId() is the listener whose children serve the
        // connections. -e sends its log to standard error, where output_ collects it.
        sshd_.start(sshd, {u"-D"_s, u"-e"_s, u"-f"_s, configPath});
        const QByteArray listening = "Server listening on 127.0.0.1 port " + QByteArray::number(port);
        // sshd's exit ends the wait too, so a refused config or a port taken meanwhile does not
        // cost the full 10 s.
        spinUntil([&] { return output_.contains(listening) || sshd_.state() == QProcess::NotRunning; },
                  std::chrono::seconds(10));
        if (output_.contains(listening)) {
            port_ = port;
            return true;
        }
        // QProcess does not start again while its last process runs, so the next round needs this
        // one gone.
        sshd_.kill();
        sshd_.waitForFinished(10000);
    }
    return false;
}

QString PhoneSFTPServer::changePassword()
{
    password_ = randomText(28);
    runAccountCommand(u"/usr/sbin/chpasswd"_s, {}, (user_ + u':' + password_).toUtf8());
    return password_;
}

QJsonObject PhoneSFTPServer::mountAnswer()
{
    // changePassword() has run chpasswd by the time it returns, so the password in the answer is
    // the one password() gives from then on.
    return {{u"ip"_s, u"127.0.0.1"_s},
            {u"port"_s, port_},
            {u"user"_s, user_},
            {u"password"_s, changePassword()},
            {u"path"_s, storage_},
            {u"multiPaths"_s, QJsonArray {storage_}},
            {u"pathNames"_s, QJsonArray {u"Internal storage"_s}}};
}

namespace {

QList<pid_t> childrenOf(qint64 pid)
{
    QList<pid_t> found;
    QFile children(u"/proc/%1/task/%1/children"_s.arg(pid));
    // processId() is 0 when sshd does not run; that gives an empty list, so callers need no check
    // of their own.
    if (pid <= 0 || !children.open(QIODevice::ReadOnly))
        return found;
    // The file is a list such as "812 815 ": 812 and 815 are taken, and the empty piece after the
    // last space fails toInt().
    for (const QByteArray& child : children.readAll().split(' ')) {
        bool ok = false;
        const pid_t process = pid_t(child.trimmed().toInt(&ok));
        if (ok && process > 0)
            found.append(process);
    }
    return found;
}

} // namespace

void PhoneSFTPServer::dropConnections()
{
    for (const pid_t connection : childrenOf(sshd_.processId())) {
        // kill() fails for a process that ended since the list was read, and then there is nothing
        // to wait for.
        if (::kill(connection, SIGTERM) == 0)
            waitForExit(connection);
    }
}

QList<pid_t> PhoneSFTPServer::connectionProcesses() const
{
    QList<pid_t> found = childrenOf(sshd_.processId());
    // The list grows while it is walked, so deeper generations are reached as well: from 800 and
    // 900, with 801 a child of 800, it becomes 800, 900, 801. An index stays valid when appending
    // moves the storage, which an iterator would not.
    for (qsizetype i = 0; i < found.size(); ++i)
        found += childrenOf(found[i]);
    return found;
}

void PhoneSFTPServer::stopAnswering()
{
    // SIGSTOP cannot be caught, and the kernel keeps a stopped process's sockets open, so the
    // client meets silence and not a hang-up.
    for (const pid_t process : connectionProcesses())
        ::kill(process, SIGSTOP);
}

void PhoneSFTPServer::stopGreeting()
{
    // The check for 0 matters: kill(0, ...) would signal the test's own process group. While the
    // listener is stopped the kernel still completes TCP connections into its backlog.
    if (const qint64 listener = sshd_.processId(); listener > 0)
        ::kill(pid_t(listener), SIGSTOP);
}

int PhoneSFTPServer::openConnections() const
{
    QFile table(u"/proc/net/tcp"_s);
    if (!table.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray local = "0100007F:" + QByteArray::number(port_, 16).toUpper().rightJustified(4, '0');
    int found = 0;
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // Field 1 is the local address and field 3 the state, 01 for established. The client's end
        // has the server's port in the remote column, so a connection counts once.
        if (fields.size() > 3 && fields[1] == local && fields[3] == "01")
            ++found;
    }
    return found;
}

void PhoneSFTPServer::answerAgain()
{
    // Continuing a process that was not stopped changes nothing, so this can follow
    // stopAnswering(), stopGreeting(), both or neither.
    if (const qint64 listener = sshd_.processId(); listener > 0)
        ::kill(pid_t(listener), SIGCONT);
    for (const pid_t process : connectionProcesses())
        ::kill(process, SIGCONT);
}

QString PhoneSFTPServer::log() const
{
    return QString::fromUtf8(output_);
}

} // namespace nimbrel::testing
