/*
 * Exercises what the hub sends to the phone: texts, links, clipboard contents and files. A test
 * gets its hub from the fixture's make(), pairs it unless the missing pairing is the point, and
 * sets up the state it needs. It then calls the hub and checks what reached the fixture's
 * transport and what the hub's state signals hold. Where a test needs a call to have ended,
 * finish() or spinUntil() waits for it.
 */
#include "HubFixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace nimbrel;
using namespace std::chrono_literals;
using nimbrel::testing::HubFixture;
using nimbrel::testing::finish;

namespace {
// ASSERT_TRUE returns from the enclosing function, which must therefore return void; a failure
// here ends the helper and not the calling test. The file closes when it goes out of scope, so its
// content is on disk once this returns.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}
} // namespace

TEST(Sharing, TextAndClipboardSendsCheckTheirInputFirst)
{
    HubFixture f;
    ConnectionService& hub = f.make();
    f.pair();
    // The star unwraps what finish() returns; the optional inside is the hub's own answer. Empty
    // means the input was turned down, while true and false report what became of a send.
    EXPECT_EQ(*finish(hub.sendToPhone(QStringLiteral("  "))), std::optional<bool>());
    EXPECT_EQ(*finish(hub.sendToPhone(QStringLiteral(" www.example.org "))), std::optional<bool>(true));
    // The spaces around the text are gone and the missing scheme became https, so the bare host
    // goes out as a link.
    EXPECT_EQ(f.transport.sentShares.last(), (ShareTarget {ShareTarget::Kind::url, QStringLiteral("https://www.example.org")}));
    // The limit is inclusive: 1,000,000 characters go and one more does not. The single recorded
    // clipboard shows that the longer text never reached the transport.
    EXPECT_EQ(finish(hub.copyToPhoneClipboard(QString(1'000'000, QLatin1Char('a')))), true);
    EXPECT_EQ(finish(hub.copyToPhoneClipboard(QString(1'000'001, QLatin1Char('a')))), false);
    EXPECT_EQ(f.transport.sentClipboards.size(), 1);
    EXPECT_EQ(*finish(hub.sendText(QStringLiteral("hi"), QStringLiteral("nobody"))), std::optional<bool>());
    // From here the transport itself fails, so a send to a usable number gives false, unlike the
    // empty answer for "nobody".
    f.transport.sendNewMessageResult = false;
    EXPECT_EQ(*finish(hub.sendText(QStringLiteral("hi"), QStringLiteral("5551234"))), std::optional<bool>(false));
    EXPECT_TRUE(f.state().pendingSends.peek().isEmpty()) << "an action's failure is not queued";
}

TEST(Sharing, ADesktopCopyGoesOnlyWhenAllowedNewAndPlain)
{
    HubFixture f;
    ConnectionService& hub = f.make();
    f.pair();
    // The phone already holds "same", which makes the later desktop copy of that text nothing new.
    f.apply(device_event::ClipboardUpdated {{ClipboardItem {QStringLiteral("c"), QStringLiteral("same"), {}, {}, true}}});
    const auto text = [](const QString& t) { return ClipboardContent {t, false, false}; };
    // Sent before the setting below is turned on, so it must not go out, then or later.
    hub.sendDesktopClipboard(text(QStringLiteral("off")));
    f.settings.setFlag(Sharing::autoSendKey, true);
    hub.sendDesktopClipboard(text(QStringLiteral("same")));
    // Either flag alone holds a copy back, though the text itself is new and not blank.
    hub.sendDesktopClipboard(ClipboardContent {QStringLiteral("secret"), true, false});
    hub.sendDesktopClipboard(ClipboardContent {QStringLiteral("/a/file"), false, true});
    hub.sendDesktopClipboard(text(QStringLiteral("   ")));
    // The comparison with the phone's text is exact: one trailing space makes this a different
    // copy, and it goes out with the space kept.
    hub.sendDesktopClipboard(text(QStringLiteral("same ")));
    EXPECT_EQ(f.transport.sentClipboards, (QList<QString> {QStringLiteral("same ")}));
}

// A path is opened once, never through a link and never waiting on a pipe,
// and what was opened is what is measured and sent.
TEST(Sharing, OnlyRegularFilesReachedWithoutALinkAreSentAndFoldersAreWalked)
{
    HubFixture f;
    ConnectionService& hub = f.make();
    f.pair();
    const QString folder = f.folder.file(QStringLiteral("send"));
    QDir().mkpath(folder + QStringLiteral("/inner"));
    writeFile(folder + QStringLiteral("/a.txt"), "a");
    writeFile(folder + QStringLiteral("/inner/b.txt"), "bb");
    writeFile(folder + QStringLiteral("/.hidden"), "h");
    const QString real = f.folder.file(QStringLiteral("real.txt"));
    writeFile(real, "real");
    const QString link = f.folder.file(QStringLiteral("link.txt"));
    ASSERT_EQ(::symlink(QFile::encodeName(real).constData(), QFile::encodeName(link).constData()), 0);
    const QString pipe = f.folder.file(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString empty = f.folder.file(QStringLiteral("empty"));
    writeFile(empty, "");

    // The folder stands for the files in it, at both levels; the other four paths are ones that
    // must not be sent.
    auto sending = hub.sendFiles({QUrl::fromLocalFile(folder), QUrl::fromLocalFile(link), QUrl::fromLocalFile(pipe),
                                  QUrl::fromLocalFile(empty), QUrl::fromLocalFile(f.folder.file(QStringLiteral("gone")))});
    ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return sending.isReady(); }, nimbrel::testing::patience));
    // A sorted copy keeps the check independent of the order in which the folder was walked.
    QList<QPair<QString, qint64>> sent = f.transport.sentSharedFiles;
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, (QList<QPair<QString, qint64>> {{QStringLiteral("a.txt"), 1}, {QStringLiteral("b.txt"), 2}}));
    // Two files sent and three failed make the five, and the outcome signal below repeats the
    // three. The hidden file is not among those sent.
    EXPECT_EQ(f.state().fileShareProgress.peek(),
              (FileShareProgress {5, 2, 3, QStringLiteral("empty"), true}));
    EXPECT_EQ(f.state().lastShareOutcomeSignal.peek(), (ShareOutcomeSignal {1, ShareOutcomeReason::failed, 3}));
}

// Nothing would ever send a text queued without a paired phone: it is
// refused and said, as files are.
TEST(Sharing, WithoutAPairedPhoneFilesAndTextsAreRefusedAndSaid)
{
    HubFixture f;
    ConnectionService& hub = f.make();
    hub.sendFiles({QUrl::fromLocalFile(QStringLiteral("/a"))});
    EXPECT_EQ(f.state().lastShareOutcomeSignal.peek(), (ShareOutcomeSignal {1, ShareOutcomeReason::notPaired, 1}));
    EXPECT_EQ(finish(hub.shareText(QStringLiteral("https://example.org"))), SendOutcome::rejected);
    // The leading number rises from 1 to 2 with the second refusal, so two outcomes with the same
    // reason still differ. The last one counts files: one above, none for a text.
    EXPECT_EQ(f.state().lastShareOutcomeSignal.peek(), (ShareOutcomeSignal {2, ShareOutcomeReason::notPaired, 0}));
    EXPECT_FALSE(hub.hasQueuedClipboard());
    EXPECT_TRUE(f.transport.sentShares.isEmpty());
}

TEST(Sharing, FilesWhileOfflineOrBusyOnlySaySo)
{
    HubFixture f;
    ConnectionService& hub = f.make();
    f.pair();
    // Paired but out of reach, so the reason is offline and not notPaired.
    f.apply(device_event::ReachabilityChanged {false});
    hub.sendFiles({QUrl::fromLocalFile(QStringLiteral("/a")), QUrl::fromLocalFile(QStringLiteral("/b"))});
    EXPECT_EQ(f.state().lastShareOutcomeSignal.peek(), (ShareOutcomeSignal {1, ShareOutcomeReason::offline, 2}));
    // No progress was started, so nothing is left showing a transfer that never began.
    EXPECT_FALSE(f.state().fileShareProgress.peek());
}
