// Photos fetched from a real sshd by the photo browser, against OpenSSH's own
// `sftp` client fetching the same files from the same server: a set of 64
// photos of 4 MiB and one 256 MiB video, each timed from login to the last
// byte on disk. The two alternate round by round.

#include "network/SFTPBrowseService.h"
#include "network/SFTPScratchFolders.h"

#include "support/ManualClock.h"
#include "support/PhoneSFTPServer.h"
#include "support/Report.h"
#include "support/StandInPhone.h"
#include "support/TempFolder.h"
#include "support/TestCertificate.h"
#include "support/Waiting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <chrono>
#include <cstdio>

using namespace nimbrel;
using namespace nimbrel::testing;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// Five rounds give each set five figures for either client, taken in turn so that a slow spell of
// the machine falls on both.
constexpr int rounds = 5;
using SteadyClock = std::chrono::steady_clock;

struct FileSet {
    QString name;
    QStringList files; // names in the camera folder
    // The sum over all files. The set-up divides it by the file count to size each file, and
    // fetchTheirs compares it with what landed on disk, so every file in a set has the same size.
    qint64 bytes = 0;
};

bool writeFile(const QString& path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // One block is built and written again and again. The last write is cut to what is left, so a
    // size that is no multiple of the block still comes out exact.
    const QByteArray block = payloadBytes(0, 1 << 20);
    for (qint64 written = 0; written < size; written += block.size())
        file.write(block.constData(), std::min<qint64>(block.size(), size - written));
    // The results of the writes are not looked at, so this comparison is what shows a short file.
    return file.size() == size;
}

// Decimal megabytes: 256 MiB is 268.4 MB, so a fetch of 2 s gives 134.2 MB/s. The end time is read
// here, so the call has to follow the fetch directly.
double megabytesPerSecond(qint64 bytes, SteadyClock::time_point start)
{
    return double(bytes) / std::chrono::duration<double>(SteadyClock::now() - start).count() / 1e6;
}

// The browser: log in, list, then every file of the set in turn, as an import does.
bool fetchOurs(const PhoneSFTPServer& server, const QByteArray& pin, const QString& cache, const FileSet& set,
               const QString& folder)
{
    ManualClock clock;
    // A new service on every call, so the login is paid inside each timed fetch. The callback
    // offers no mount, since the mount is handed to open() itself.
    SFTPBrowseService service(cache, clock, []() -> QCoro::Task<std::optional<SFTPResolvedMount>> {
        co_return std::nullopt;
    });
    const SFTPResolvedMount mount {.host = u"127.0.0.1"_s, .port = server.port(), .user = server.user(),
                                   .password = server.password(), .roots = {{folder, u"set"_s}}};
    const auto library = finish(service.open(mount, pin), 60s);
    // A missing file would make the fetch look faster than it was, so the listing must hold as
    // many items as the set. The two tests before it must come first, as value() needs a result to
    // read.
    if (!library || !*library || library->value().items.size() != set.files.size())
        return false;
    for (const PhotoItem& item : library->value().items) {
        const auto copy = finish(service.fullFile(item.id, true), 120s);
        if (!copy || !*copy)
            return false;
    }
    // Dropping the copies keeps the next round from finding them. It falls inside the timed span,
    // as the removal of the target folder does in fetchTheirs.
    SFTPScratchFolders::purge(cache);
    return true;
}

// OpenSSH's client, given the password the way a person would, through askpass.
bool fetchTheirs(const PhoneSFTPServer& server, const TempFolder& temp, const FileSet& set, const QString& folder)
{
    const QString askpass = temp.file(u"askpass"_s);
    QFile script(askpass);
    script.open(QIODevice::WriteOnly);
    script.write("#!/bin/sh\necho '" + server.password().toUtf8() + "'\n");
    // Closing flushes the text and gives up the write handle before ssh runs the script; Linux
    // refuses to execute a file that is still open for writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    const QString target = temp.file(u"theirs"_s);
    QDir().mkpath(target);
    // The paths go in unquoted and sftp splits at spaces, so neither the folders nor the names may
    // contain one.
    QByteArray commands;
    for (const QString& name : set.files)
        commands += "get " + (folder + u'/' + name).toUtf8() + ' ' + (target + u'/' + name).toUtf8() + '\n';

    QProcess sftp;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"SSH_ASKPASS"_s, askpass);
    // Makes ssh ask the script even when a terminal is there to prompt on.
    environment.insert(u"SSH_ASKPASS_REQUIRE"_s, u"force"_s);
    sftp.setProcessEnvironment(environment);
    // The user's own ssh configuration and known hosts are kept out of the run, and password login
    // is put first so that no key of the user's is tried.
    sftp.start(u"sftp"_s, {u"-q"_s, u"-F"_s, u"/dev/null"_s, u"-P"_s, QString::number(server.port()),
                           u"-o"_s, u"StrictHostKeyChecking=no"_s, u"-o"_s, u"UserKnownHostsFile=/dev/null"_s,
                           u"-o"_s, u"PreferredAuthentications=password"_s, server.user() + u"@127.0.0.1"_s});
    sftp.write(commands + "bye\n");
    sftp.closeWriteChannel();
    const bool done = sftp.waitForFinished(300000) && sftp.exitCode() == 0;
    // Reading commands from standard input without -b, sftp goes on after a failed get, so the
    // exit code alone would not show a missing file. A file that is not there counts as 0 bytes
    // and the sum falls short.
    qint64 bytes = 0;
    for (const QString& name : set.files)
        bytes += QFileInfo(target + u'/' + name).size();
    QDir(target).removeRecursively();
    return done && bytes == set.bytes;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A machine without the server's needs is a skipped measurement, not a failed one, hence exit
    // code 0.
    if (const auto reason = PhoneSFTPServer::unavailableReason()) {
        std::printf("SFTP fetches: not measured (%s)\n", qPrintable(*reason));
        return 0;
    }
    const TestCertificate phone = mintCertificate(u"phone"_s);
    PhoneSFTPServer server(phone.key);
    if (!server.isRunning()) {
        std::fprintf(stderr, "sshd did not start: %s\n", qPrintable(server.log()));
        return 1;
    }
    TempFolder temp;
    const QString cache = temp.file(u"cache"_s);

    FileSet photos {u"photos"_s};
    FileSet video {u"video"_s};
    for (int i = 0; i < 64; ++i)
        photos.files.append(u"IMG_%1.jpg"_s.arg(i, 4, 10, QChar(u'0')));
    // 64 files of 4 MiB make 256 MiB, the same total as the video, so the two sets differ in the
    // number of files and not in the data moved.
    photos.bytes = 64 * (qint64(4) << 20);
    video.files.append(u"VID_0001.mp4"_s);
    video.bytes = qint64(256) << 20;
    bool ok = true;
    for (FileSet* set : {&photos, &video}) {
        const QString folder = server.storage() + u'/' + set->name;
        QDir().mkpath(folder);
        for (const QString& name : std::as_const(set->files))
            ok &= writeFile(folder + u'/' + name, set->bytes / set->files.size());
    }
    if (!ok)
        return 1;

    bench::Rounds photoRounds, videoRounds;
    for (int round = 0; round < rounds && ok; ++round) {
        for (auto [set, results] : {std::pair {&photos, &photoRounds}, std::pair {&video, &videoRounds}}) {
            const QString folder = server.storage() + u'/' + set->name;
            auto start = SteadyClock::now();
            ok &= fetchOurs(server, phone.der, cache, *set, folder);
            // A failed fetch still leaves a figure here, but ok is tested before the reports, so
            // it is not reported.
            results->figure.push_back(megabytesPerSecond(set->bytes, start));
            start = SteadyClock::now();
            ok &= fetchTheirs(server, temp, *set, folder);
            results->baseline.push_back(megabytesPerSecond(set->bytes, start));
        }
    }
    if (!ok) {
        std::fprintf(stderr, "a fetch failed\n");
        return 1;
    }
    // Both results are taken before they are combined; joined directly with &&, a miss on the
    // photos would skip the video's report.
    const bool photosOk = bench::report("SFTP 64 photos of 4 MiB (vs sftp)", "MB/s", photoRounds, 0.9);
    const bool videoOk = bench::report("SFTP one 256 MiB video (vs sftp)", "MB/s", videoRounds, 0.6);
    return photosOk && videoOk ? 0 : 1;
}
