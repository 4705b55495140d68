// quaylet against baselines from the same run on a headless display: its
// start to the sheet's first picture with a link, against a bare Qt Widgets
// window; and the sheet resolving a 1 GiB text file against a 10 KiB one, in
// time to the resolved label and in resident memory.
#include "base/Clock.h"
#include "base/Observation.h"
#include "quaylet/ShareViewController.h"
#include "support/FirstPictureWatch.h"
#include "support/HeadlessDisplay.h"
#include "support/PrivateSessionBus.h"
#include "support/Report.h"
#include "support/ResidentMemory.h"
#include "support/TempFolder.h"
#include "support/ThemeFixture.h"
#include "support/Waiting.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <cstring>

namespace {

using namespace nimbrel;
using namespace std::chrono_literals;

// In a process of its own, so that each file starts from the same memory:
// prints the milliseconds from making the sheet to its resolved label, and the
// resident memory then.
int resolveOnce(int argc, char** argv, const QString& file)
{
    QApplication app(argc, argv);
    testing::ThemeFixture look;
    SystemClock clock;
    QElapsedTimer elapsed;
    elapsed.start();
    ShareViewController sheet({
        .theme = look.theme,
        .request = {.file = file},
        .folder = QDir::currentPath(),
        .bus = QDBusConnection::sessionBus(),
        .clock = clock,
    });
    sheet.show();
    const bool resolved = testing::spinUntil(
        [&] {
            const QList<Binding*> bindings = sheet.findChildren<Binding*>();
            return sheet.isResolved()
                && std::none_of(bindings.begin(), bindings.end(), [](Binding* b) { return b->isPending(); });
        },
        60s);
    const double took = double(elapsed.nsecsElapsed()) / 1e6;
    if (!resolved || !sheet.resolvedPayload())
        return 1;
    std::printf("resolved %.3f rss %lld\n", took, bench::residentBytes());
    return 0;
}

struct Resolved {
    double milliseconds = 1e9;
    double residentBytes = 1e12;
};

Resolved resolveInChild(const QString& file, const QProcessEnvironment& environment)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--resolve"), file});
    child.waitForFinished(120000);
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (child.exitCode() != 0 || fields.size() != 4)
        return {};
    return {fields[1].toDouble(), fields[3].toDouble()};
}

// A text file of this many bytes, in lines of words.
void writeText(const QString& path, qint64 bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray chunk;
    while (chunk.size() < (1 << 20))
        chunk += "The quay at the harbour, where the boats come in - a line of a long log.\n";
    for (qint64 written = 0; written < bytes; written += chunk.size())
        file.write(chunk.constData(), std::min<qint64>(chunk.size(), bytes - written));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--resolve") == 0)
        return resolveOnce(argc, argv, QString::fromLocal8Bit(argv[2]));

    QCoreApplication app(argc, argv);
    const testing::HeadlessDisplay display;
    if (!bench::useDisplay(display))
        return 1;
    testing::PrivateSessionBus bus;
    testing::TempFolder home;
    const QProcessEnvironment environment = bench::environmentIn(home.path());
    xcb_connection_t* x = bench::connectWatching(display.name());
    bool ok = true;

    const bench::Program quaylet {QStringLiteral(QUAYLET_PROGRAM), {QStringLiteral("https://example.org/quay")},
                                  "Send to Phone"};
    const bench::Program bare {QStringLiteral(NIMBREL_BARE_WINDOW), {}, "Bare window"};
    const bench::Rounds start = bench::coldStartRounds(x, quaylet, bare, environment, 21);
    ok &= bench::reportAtMost("quaylet's start to its sheet, a link", "ms", start, 1.5);
    if (qEnvironmentVariableIsSet("NIMBREL_BENCH_COLD_START_ONLY"))
        return ok ? 0 : 1;

    const QString large = home.file(QStringLiteral("large.log"));
    const QString small = home.file(QStringLiteral("small.log"));
    writeText(large, qint64(1) << 30);
    writeText(small, 10 << 10);
    bench::Rounds time;
    bench::Rounds memory;
    for (int round = 0; round < 11; ++round) {
        const Resolved ofLarge = resolveInChild(large, environment);
        const Resolved ofSmall = resolveInChild(small, environment);
        time.figure.push_back(ofLarge.milliseconds);
        time.baseline.push_back(ofSmall.milliseconds);
        memory.figure.push_back(ofLarge.residentBytes / 1e6);
        memory.baseline.push_back(ofSmall.residentBytes / 1e6);
    }
    ok &= bench::reportAtMost("Resolving a 1 GiB text file, vs 10 KiB", "ms", time, 1.5);
    ok &= bench::reportAtMost("Memory resolving it, vs 10 KiB", "MB", memory, 1.2);
    xcb_disconnect(x);
    return ok ? 0 : 1;
}
