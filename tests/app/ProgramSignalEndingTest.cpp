#include "StandInProgram.h"

#include "support/Waiting.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSettings>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>

using namespace std::chrono_literals;
using nimbrel::testing::Background;
using nimbrel::testing::PhoneConnection;
using nimbrel::testing::PhonePrompt;
using nimbrel::testing::phonePacket;
using nimbrel::testing::ScreenReader;
using nimbrel::testing::StandInPhone;
using nimbrel::testing::StandInProgram;

namespace nimbrel {
namespace {

using Nodes = QList<ScreenReader::Node>;

// What the phone sends in a busy moment: a notification and a text.
QByteArray busyMoment(int i)
{
    const QString now = QString::number(QDateTime::currentMSecsSinceEpoch());
    const QJsonObject text {
        {QStringLiteral("_id"), i + 1},
        {QStringLiteral("thread_id"), 7},
        {QStringLiteral("addresses"), QJsonArray {QJsonObject {{QStringLiteral("address"), QStringLiteral("+15550100")}}}},
        {QStringLiteral("body"), QStringLiteral("text %1").arg(i)},
        {QStringLiteral("date"), now.toLongLong()},
        {QStringLiteral("type"), 1},
        {QStringLiteral("read"), 0},
        {QStringLiteral("sub_id"), 1},
        {QStringLiteral("event"), 1},
    };
    return phonePacket(QStringLiteral("kdeconnect.notification"),
                       {{QStringLiteral("id"), QStringLiteral("n%1").arg(i)}, {QStringLiteral("appName"), QStringLiteral("Chat")},
                        {QStringLiteral("title"), QStringLiteral("Ann")}, {QStringLiteral("text"), QStringLiteral("hi %1").arg(i)},
                        {QStringLiteral("time"), now}, {QStringLiteral("isClearable"), true}})
        + phonePacket(QStringLiteral("kdeconnect.sms.messages"),
                      {{QStringLiteral("version"), 2}, {QStringLiteral("messages"), QJsonArray {text}}});
}

// Files the program left half written: empty, a ".part" not renamed into
// place, or stored JSON and settings that no longer read.
QStringList brokenFilesIn(const QString& home)
{
    QStringList broken;
    QDirIterator files(home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.endsWith(u".part") || QFileInfo(path).size() == 0) {
            broken.append(path);
        } else if (path.endsWith(u".json")) {
            QFile file(path);
            QJsonParseError error {};
            if (file.open(QIODevice::ReadOnly))
                QJsonDocument::fromJson(file.readAll(), &error);
            if (!file.isOpen() || error.error != QJsonParseError::NoError)
                broken.append(path);
        } else if (path.endsWith(u".conf")) {
            QSettings settings(path, QSettings::IniFormat);
            settings.allKeys();
            if (settings.status() != QSettings::NoError)
                broken.append(path);
        }
    }
    return broken;
}

// What a process's descriptors without close-on-exec stand for, as device
// and inode: what a program it starts inherits, the standard three aside.
QSet<QPair<quint64, quint64>> inheritableIn(qint64 pid)
{
    QSet<QPair<quint64, quint64>> inheritable;
    const QDir infos(QStringLiteral("/proc/%1/fdinfo").arg(pid));
    for (const QString& fd : infos.entryList(QDir::Files | QDir::NoDotAndDotDot)) {
        QFile info(infos.filePath(fd));
        struct stat object {};
        if (fd.toInt() <= 2 || !info.open(QIODevice::ReadOnly)
            || ::stat(QFile::encodeName(QStringLiteral("/proc/%1/fd/%2").arg(pid).arg(fd)).constData(), &object) != 0)
            continue;
        for (const QByteArray& line : info.readAll().split('\n')) {
            if (line.startsWith("flags:") && (line.mid(6).trimmed().toUInt(nullptr, 8) & O_CLOEXEC) == 0)
                inheritable.insert({quint64(object.st_dev), quint64(object.st_ino)});
        }
    }
    return inheritable;
}

class ProgramSignalEnding : public ::testing::Test, protected StandInProgram {
protected:
    void SetUp() override
    {
        NIMBREL_SKIP_WITHOUT_NAMESPACES();
        ASSERT_NO_FATAL_FAILURE(start());
    }
};

// A logout or a service manager's stop ends the program as Quit does: the
// phone is told the link is closed, and every file it stores is whole. Built
// with the sanitizers, the program is leak-checked as it ends, and a leak
// makes its status other than 0.
TEST_F(ProgramSignalEnding, EndsThePairedBusyProgramAsQuitDoes)
{
    ASSERT_NO_FATAL_FAILURE(searchChooseAndPair());
    PhonePrompt prompt;
    prompt.release();
    Background<std::optional<StandInPhone::Answered>> pairing([&] { return answerAs(Answer::accept, prompt); });
    ASSERT_TRUE(reader.waitUntil(pid, [](const Nodes& nodes) {
        return ScreenReader::shows(nodes, QStringLiteral("Paired with %1").arg(nimbrel::testing::standInPhoneName));
    }));
    std::optional<std::optional<StandInPhone::Answered>> link = pairing.wait(10s);
    ASSERT_TRUE(link && *link);
    PhoneConnection& connection = *(*link)->connection;
    // Paired, every descriptor is close-on-exec; those it had from the test
    // when it started are not its own. from the test when it started are not its own.
    QSet<QPair<quint64, quint64>> ownInheritable = inheritableIn(pid);
    ownInheritable.subtract(inheritableIn(::getpid()));
    EXPECT_TRUE(ownInheritable.isEmpty()) << ownInheritable.size() << " descriptors a program started now would hold";

    QByteArray burst;
    for (int i = 0; i < 200; ++i)
        burst += busyMoment(i);
    Background<bool> sent([&] { return connection.send(burst); });
    ASSERT_EQ(sent.wait(), true);
    ASSERT_EQ(::kill(pid_t(pid), SIGTERM), 0);

    Background<PhoneConnection::Drain> phoneSide([&] { return connection.readToEnd(30s, false); });
    ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return process->state() == QProcess::NotRunning; }, nimbrel::testing::patience));
    EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process->exitCode(), 0);
    const std::optional<PhoneConnection::Drain> drain = phoneSide.wait(10s);
    ASSERT_TRUE(drain);
    EXPECT_TRUE(drain->closeAlert) << "the phone was not told the link is closed";
    EXPECT_EQ(brokenFilesIn(program.homeFolder()), QStringList {});
}

} // namespace
} // namespace nimbrel
