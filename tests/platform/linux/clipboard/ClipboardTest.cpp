/*
 * Follows copies between the desktop's clipboard, the hub and the phone, with real clipboard
 * traffic and a mock transport in the phone's place. Fixture::copy() starts another program that
 * takes the clipboard; ClipboardSender sees the change through QtDesktopClipboard and sends it
 * through the hub, and the text ends up in `transport.sentClipboards`. In the other direction the
 * hub writes to the clipboard, and readByAnotherProgram() tells what other programs get. Clipboard
 * changes arrive through the event loop, so the tests spin until the expected state is there
 * before they check it.
 */
#include "hub/ClipboardSender.h"
#include "hub/ConnectionService.h"
#include "platform/linux/QtDesktopClipboard.h"
#include "support/ManualClock.h"
#include "support/MockTransport.h"
#include "support/TempFolder.h"
#include "support/Waiting.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace std::chrono_literals;
using nimbrel::testing::spinUntil;

namespace {

// The order of the members matters: the hub is given the transport, clock, settings and clipboard,
// and the sender is given the clipboard, hub and settings, so each is built after what it uses and
// destroyed before it.
struct Fixture {
    nimbrel::testing::TempFolder folder;
    nimbrel::testing::ManualClock clock;
    Settings settings {folder.file(QStringLiteral("Nimbrel.conf"))};
    nimbrel::testing::MockTransport transport;
    QtDesktopClipboard clipboard;
    ConnectionService hub {ConnectionService::Collaborators {
        .transport = transport,
        .clock = clock,
        .settings = settings,
        .folders = AppFolders {folder.file(QStringLiteral("data")), folder.file(QStringLiteral("cache"))},
        .knownSenderDirectory = std::nullopt,
        .clipboard = &clipboard,
    }};
    ClipboardSender sender {clipboard, hub, settings};
    std::vector<std::unique_ptr<QProcess>> owners;

    Fixture()
    {
        DeviceStatus phone;
        phone.id = QStringLiteral("0123456789abcdef0123456789abcdef");
        // The tests need a paired phone and automatic sending switched on before the first copy is
        // made.
        hub.handleEvent(device_event::PairingAccepted {phone});
        settings.setFlag(Sharing::autoSendKey, true);
    }
    ~Fixture()
    {
        // Each owner runs its event loop to keep the clipboard and does not end by itself, so it
        // is killed, with at most five seconds to go.
        for (auto& owner : owners) {
            owner->kill();
            owner->waitForFinished(5000);
        }
    }

    // Another program on the display copies these types.
    bool copy(const QList<QPair<QString, QByteArray>>& types)
    {
        QStringList arguments;
        // Base64 lets any bytes pass as an argument, such as the line end in a URI list.
        for (const auto& [type, data] : types)
            arguments << type << QString::fromLatin1(data.toBase64());
        auto owner = std::make_unique<QProcess>();
        owner->start(QStringLiteral(NIMBREL_CLIPBOARD_OWNER), arguments);
        // The raw pointer stays good after the move: the vector owns the process through a
        // unique_ptr, so growing it does not move the QProcess itself.
        QProcess* started = owner.get();
        owners.push_back(std::move(owner));
        // Stops waiting at the first line or when the program ends, so one that dies early fails
        // here without using up the ten seconds. True means that the other program has set its
        // clipboard; this process may hear of it later, which is why the tests wait again.
        return spinUntil([started] { return started->canReadLine() || started->state() == QProcess::NotRunning; }, 10s)
            && started->readLine().trimmed() == "copied";
    }
};

const QString plain = QStringLiteral("text/plain");

// What another program on the display reads: the clipboard's text, then the primary selection's.
QStringList readByAnotherProgram()
{
    QProcess reader;
    reader.start(QStringLiteral(NIMBREL_CLIPBOARD_OWNER), {QStringLiteral("--read")});
    // The reader asks us, the owner, for the text: the event loop must keep answering.
    spinUntil([&reader] { return reader.state() == QProcess::NotRunning; }, 10s);
    QStringList texts;
    // The output is two lines, each with a line end, so split() gives a third, empty piece that
    // mid() drops. A selection without text still yields its own empty entry.
    for (const QByteArray& line : reader.readAllStandardOutput().split('\n').mid(0, 2))
        texts.append(QString::fromUtf8(QByteArray::fromBase64(line)));
    return texts;
}

} // namespace

TEST(Clipboard, ACopyOnTheDesktopReachesThePhoneWhenTheSettingAllowsIt)
{
    Fixture f;
    ASSERT_TRUE(f.copy({{plain, "copied here"}}));
    ASSERT_TRUE(spinUntil([&] { return !f.transport.sentClipboards.isEmpty(); }, nimbrel::testing::patience));
    EXPECT_EQ(f.transport.sentClipboards, (QList<QString> {QStringLiteral("copied here")}));
    EXPECT_EQ(f.hub.state().lastMacCopySentAt.peek(), f.clock.now());

    f.settings.setFlag(Sharing::autoSendKey, false);
    ASSERT_TRUE(f.copy({{plain, "not sent"}}));
    // The copy must have arrived while the setting is off. Switching it on sooner could let this
    // same copy be sent as a new one.
    ASSERT_TRUE(spinUntil([&] { return f.clipboard.content().text == QStringLiteral("not sent"); }, nimbrel::testing::patience));
    f.settings.setFlag(Sharing::autoSendKey, true);
    EXPECT_EQ(f.transport.sentClipboards.size(), 1) << "switching it on sends nothing already there";
}

TEST(Clipboard, AConcealedCopyCopiedFilesAndTheAppsOwnWritesNeverGo)
{
    Fixture f;
    ASSERT_TRUE(f.copy({{plain, "hunter2"}, {QStringLiteral("x-kde-passwordManagerHint"), "secret"}}));
    ASSERT_TRUE(spinUntil([&] { return f.clipboard.content().isConcealed; }, nimbrel::testing::patience));
    EXPECT_FALSE(f.clipboard.content().text) << "a concealed item's text is not even read";
    // A file copy brings its path as plain text too, so without the check for files that path
    // would look like any copied text.
    ASSERT_TRUE(f.copy({{QStringLiteral("text/uri-list"), "file:///home/someone/report.pdf\r\n"},
                        {plain, "/home/someone/report.pdf"}}));
    ASSERT_TRUE(spinUntil([&] { return f.clipboard.content().holdsFiles; }, nimbrel::testing::patience));

    // The phone's clipboard copied here by the hub is not sent back.
    f.settings.setFlag(EventSideEffects::autoCopyKey, true);
    f.hub.handleEvent(device_event::ClipboardUpdated {
        {ClipboardItem {QStringLiteral("clip-1"), QStringLiteral("from the phone"), {}, f.clock.now(), true}}});
    ASSERT_TRUE(spinUntil([&] { return f.clipboard.content().text == QStringLiteral("from the phone"); }, nimbrel::testing::patience));
    EXPECT_EQ(f.hub.state().lastAutoCopiedClipboardId.peek(), QStringLiteral("clip-1"));
    // Nor is anything else the app writes, though the phone never had it.
    ASSERT_TRUE(f.clipboard.writeText(QStringLiteral("written by the app")));
    // That something is not sent cannot be waited for, so a last ordinary copy serves as the
    // marker. Once it has been sent, a list holding it alone shows that the concealed text, the
    // file's path and both of the app's writes stayed here.
    ASSERT_TRUE(f.copy({{plain, "a later copy"}}));
    ASSERT_TRUE(spinUntil([&] { return !f.transport.sentClipboards.isEmpty(); }, nimbrel::testing::patience));
    EXPECT_EQ(f.transport.sentClipboards, (QList<QString> {QStringLiteral("a later copy")}));
}

TEST(Clipboard, TheHubsOwnWriteReachesOtherProgramsButNeverThePhone)
{
    Fixture f;
    const QString number = QStringLiteral("+44 20 7946 0832");
    ASSERT_TRUE(f.hub.writeStringToPasteboard(number));
    EXPECT_EQ(readByAnotherProgram(), (QStringList {number, QString()})) << "the clipboard, not the primary selection";
    // A later copy elsewhere still goes, so the watcher was not merely asleep.
    ASSERT_TRUE(f.copy({{plain, "copied elsewhere"}}));
    ASSERT_TRUE(spinUntil([&] { return !f.transport.sentClipboards.isEmpty(); }, nimbrel::testing::patience));
    EXPECT_EQ(f.transport.sentClipboards, (QList<QString> {QStringLiteral("copied elsewhere")}));
    EXPECT_FALSE(f.hub.writeStringToPasteboard(QString())) << "an empty text touches nothing";
}
