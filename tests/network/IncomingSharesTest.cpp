/*
 * Plays the phone's side of a share and checks what arrives: text and links as ShareReceived,
 * files on disk with a row in FilesUpdated. For a file with a payload, the phone opens an offer on
 * a port and then sends a share packet naming that port; the computer connects and reads the
 * bytes. The tests compare the row, the file's contents and the folder listing. Where nothing
 * should arrive, a later event or still() marks the moment to look.
 */
#include "LinkedPhoneFixture.h"

#include "state/ReceivedFilesDestination.h"

#include <QDir>
#include <QFile>

using namespace nimbrel;
using namespace nimbrel::testing;
using namespace Qt::StringLiterals;
namespace de = device_event;

namespace {

class SharesFromThePhone : public LinkedPhoneFixture {
protected:
    QString downloads() const { return folder.file(u"data/Downloads"_s); }

    // The phone's share of a file: its name, and the payload fields as the
    // phone writes them (absent, a size, -1 for unknown) with the offer's port.
    static QByteArray fileShare(const QString& name, std::optional<qint64> payloadSize, std::optional<quint16> port)
    {
        // The payload fields sit at the top level beside the body, so the finished packet is
        // parsed, extended and written out again. Compact output has no line end, so one is added
        // back.
        QJsonObject packet = QJsonDocument::fromJson(phonePacket(u"kdeconnect.share.request"_s,
                                                                 {{u"filename"_s, name}, {u"numberOfFiles"_s, 1}}))
                                 .object();
        if (payloadSize)
            packet.insert(u"payloadSize"_s, *payloadSize);
        if (port)
            packet.insert(u"payloadTransferInfo"_s, QJsonObject {{u"port"_s, *port}});
        return QJsonDocument(packet).toJson(QJsonDocument::Compact) + '\n';
    }
    // Offers `plan` under that name and waits until the phone's side ended.
    PayloadOffer::Outcome offerFile(const QString& name, std::optional<qint64> announced, PayloadPlan plan)
    {
        // The offer must exist before the share is sent, because its port goes into the packet.
        std::unique_ptr<PayloadOffer> offer = phone.offer(plan);
        EXPECT_TRUE(phoneSends(fileShare(name, announced, offer->port())));
        Background<PayloadOffer::Outcome> outcome([&] { return offer->outcome(); });
        // If the phone's side gives no outcome within 30 s, the caller gets a default Outcome and
        // its own checks have to judge it.
        return outcome.wait(30s).value_or(PayloadOffer::Outcome {});
    }
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        // The marker keeps a missing file apart from an empty one; otherwise the zero-byte cases
        // would match with no file there.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    static QStringList entries(const QString& path)
    {
        // Hidden and system entries are included so that leftovers with a dot name show up.
        // Sorting by name gives a fixed order to compare with.
        return QDir(path).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
};

} // namespace

TEST_F(SharesFromThePhone, TextAndLinksAreHandedOnAtOnce)
{
    // The https address comes back as a Link holding a QUrl, the geo one as an OtherLink with its
    // text unchanged.
    ASSERT_TRUE(phoneSends(phonePacket(u"kdeconnect.share.request"_s, {{u"text"_s, u"a note"_s}})
                           + phonePacket(u"kdeconnect.share.request"_s, {{u"url"_s, u"https://example.org/p"_s}})
                           + phonePacket(u"kdeconnect.share.request"_s, {{u"url"_s, u"geo:52.5,13.4"_s}})));
    ASSERT_TRUE(waitForEvent<de::ShareReceived>(3));
    EXPECT_EQ(eventsOf<de::ShareReceived>(),
              (QList<de::ShareReceived> {{incoming_inline_share::Text {u"a note"_s}},
                                         {incoming_inline_share::Link {QUrl(u"https://example.org/p"_s)}},
                                         {incoming_inline_share::OtherLink {u"geo:52.5,13.4"_s}}}));
    EXPECT_TRUE(eventsOf<de::FilesUpdated>().isEmpty());
}

TEST_F(SharesFromThePhone, FilesArriveUnderSafeNamesOfTheirOwnWhateverTheSizeSays)
{
    struct Case {
        QString sent;
        std::optional<qint64> announced; // absent: no payload fields at all
        qint64 bytes;                     // what the phone writes
        QString stored;
    };
    // The cases share one folder, so their order matters: the second report.pdf finds the name
    // taken and becomes "report (1).pdf", the third "report (2).pdf". From ..\..\.bashrc the
    // folder parts and the leading dot are dropped, which leaves bashrc.
    const QList<Case> cases {
        {u"report.pdf"_s, 70000, 70000, u"report.pdf"_s},
        {u"report.pdf"_s, 5, 5, u"report (1).pdf"_s},
        {u"..\\..\\.bashrc"_s, 12, 12, u"bashrc"_s},
        {u"/sdcard/DCIM/clip.mp4"_s, -1, 300001, u"clip.mp4"_s}, // unknown size: read to the end
        {u"empty.txt"_s, std::nullopt, 0, u"empty.txt"_s},       // size 0: no payload fields
        {u"report.pdf"_s, 0, 0, u"report (2).pdf"_s},             // size 0 with a port
    };
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        if (c.announced) {
            const PayloadOffer::Outcome outcome = offerFile(c.sent, c.announced, {.size = c.bytes});
            EXPECT_TRUE(outcome.connected) << c.stored.toStdString();
            EXPECT_EQ(outcome.written, c.bytes);
        } else {
            // Without payload fields there is no port to connect to, so no offer is opened.
            ASSERT_TRUE(phoneSends(fileShare(c.sent, std::nullopt, std::nullopt)));
        }
        // Each file adds one FilesUpdated, so case i waits for i + 1 of them. The newest file is
        // the first row.
        ASSERT_TRUE(waitForEvent<de::FilesUpdated>(i + 1)) << c.stored.toStdString();
        const FileTransfer row = eventsOf<de::FilesUpdated>().last().files.first();
        EXPECT_EQ(row.fileName, c.stored);
        EXPECT_EQ(row.byteSize, c.bytes) << c.stored.toStdString();
        EXPECT_EQ(row.direction, TransferDirection::fromPhone);
        EXPECT_TRUE(row.id.startsWith(u"recv-"_s));
        EXPECT_EQ(row.localURL, QUrl::fromLocalFile(downloads() + u'/' + c.stored));
        EXPECT_EQ(contents(downloads() + u'/' + c.stored), payloadBytes(0, c.bytes)) << c.stored.toStdString();
    }
    EXPECT_EQ(eventsOf<de::FilesUpdated>().last().files.size(), cases.size());
    // Nothing half-written or hidden stays behind.
    EXPECT_EQ(entries(downloads()), (QStringList {u"bashrc"_s, u"clip.mp4"_s, u"empty.txt"_s, u"report (1).pdf"_s,
                                                  u"report (2).pdf"_s, u"report.pdf"_s}));
}

TEST_F(SharesFromThePhone, FilesGoToTheChosenFolder)
{
    const QString chosen = folder.file(u"Chosen"_s);
    ASSERT_TRUE(QDir().mkpath(chosen));
    // The setting changes while the link is already up, and the next file has to follow it.
    settings.setText(ReceivedFilesDestination::folderPathKey, chosen);
    offerFile(u"a.jpg"_s, 10, {.size = 10});
    ASSERT_TRUE(waitForEvent<de::FilesUpdated>());
    EXPECT_EQ(eventsOf<de::FilesUpdated>().last().files.first().localURL, QUrl::fromLocalFile(chosen + u"/a.jpg"_s));
    EXPECT_EQ(eventsOf<de::FilesUpdated>().last().files.first().kind, FileKind::image);
    EXPECT_EQ(contents(chosen + u"/a.jpg"_s), payloadBytes(0, 10));
}

TEST_F(SharesFromThePhone, ADownloadCutOffLeavesNothingBehind)
{
    struct Case {
        const char* name;
        qint64 announced;
        PayloadPlan plan;
    };
    // With 5000 bytes announced, 1000 fall short. With -1 there is no length to compare, so the
    // close alert is what tells a finished file from a cut one, and here it is missing.
    const QList<Case> cases {
        {"short of its size", 5000, {.size = 1000}},
        {"unknown size, no close alert", -1, {.size = 1000, .withAlert = false}},
    };
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const PayloadOffer::Outcome outcome = offerFile(u"cut.bin"_s, c.announced, c.plan);
        EXPECT_TRUE(outcome.connected) << c.name;
        // A share that follows arrives, so the cut one had its turn.
        offerFile(u"next.bin"_s, 3, {.size = 3});
        // The cut file adds no event, so after round i there are i + 1, one for each next.bin. The
        // second next.bin finds its name taken and is renamed, hence startsWith below.
        ASSERT_TRUE(waitForEvent<de::FilesUpdated>(i + 1)) << c.name;
        EXPECT_TRUE(eventsOf<de::FilesUpdated>().last().files.first().fileName.startsWith(u"next"_s)) << c.name;
        EXPECT_EQ(eventsOf<de::FilesUpdated>().last().files.size(), i + 1) << c.name;
        // The next files stay in the folder, so the listing is searched for the cut file's name
        // and for names holding .part or .nimbrel.
        const QStringList left = entries(downloads()).filter(u"cut"_s) + entries(downloads()).filter(u".part"_s)
            + entries(downloads()).filter(u".nimbrel"_s);
        EXPECT_TRUE(left.isEmpty()) << c.name << ": " << left.join(u' ').toStdString();
    }
}

TEST_F(SharesFromThePhone, AFileFinishedAfterTheLinkWentIsDropped)
{
    // The phone writes 1024 of the 4096 bytes, pauses for 1.5 s and goes on by itself. The link is
    // taken down during the pause, so the remaining 3072 bytes come after it.
    std::unique_ptr<PayloadOffer> offer = phone.offer({.size = 4096, .pauseAfter = 1024, .pauseFor = 1500ms});
    ASSERT_TRUE(phoneSends(fileShare(u"late.bin"_s, 4096, offer->port())));
    ASSERT_TRUE(pollUntil([&] { return offer->paused(); }));
    run(device_command::SetLinkExpectation {false});
    Background<PayloadOffer::Outcome> outcome([&] { return offer->outcome(); });
    ASSERT_TRUE(outcome.wait(30s));
    // The phone's side has ended by now, so a row or file that wrongly came late has had its
    // chance to show.
    ASSERT_TRUE(still());
    EXPECT_TRUE(eventsOf<de::FilesUpdated>().isEmpty());
    EXPECT_TRUE(entries(downloads()).isEmpty()) << entries(downloads()).join(u' ').toStdString();
}

TEST_F(SharesFromThePhone, AtMostFourFilesComeAtOnceAndTheRestWaitTheirTurn)
{
    // Four stall midway until the test lets them go; a fifth that would come
    // at once must wait for one of them.
    std::vector<std::unique_ptr<PayloadOffer>> offers;
    QByteArray shares;
    for (int i = 0; i < 5; ++i) {
        // -1 sets no pause, so f4 would finish at once if it were taken. The 60 s pause of the
        // others outlasts the 15 s wait below, so resume is what lets them finish in time.
        const bool stalls = i < 4;
        offers.push_back(phone.offer({.size = 100, .pauseAfter = stalls ? 10 : -1, .pauseFor = 60s}));
        shares += fileShare(u"f%1.bin"_s.arg(i), 100, offers.back()->port());
    }
    ASSERT_TRUE(phoneSends(shares));
    ASSERT_TRUE(pollUntil([&] {
        return std::all_of(offers.cbegin(), offers.cbegin() + 4, [](const auto& offer) { return offer->paused(); });
    }));
    ASSERT_TRUE(still());
    EXPECT_FALSE(offers[4]->taken());
    for (int i = 0; i < 4; ++i)
        offers[i]->resume();
    ASSERT_TRUE(waitForEvent<de::FilesUpdated>(5, 15s));
    // f4 gets its turn after one of f0 to f3 has finished, so it cannot be the first row.
    EXPECT_NE(eventsOf<de::FilesUpdated>().first().files.first().fileName, u"f4.bin"_s);
}

TEST_F(SharesFromThePhone, TheFilesListKeepsTheNewestHundred)
{
    QByteArray shares;
    // The loop includes 100, which makes 101 empty files. The list keeps n100 down to n1 and n0
    // falls off the end, while the folder holds all 101.
    for (int i = 0; i <= 100; ++i)
        shares += fileShare(u"n%1.txt"_s.arg(i), std::nullopt, std::nullopt);
    ASSERT_TRUE(phoneSends(shares));
    ASSERT_TRUE(waitForEvent<de::FilesUpdated>(101));
    const QList<FileTransfer> rows = eventsOf<de::FilesUpdated>().last().files;
    ASSERT_EQ(rows.size(), 100);
    EXPECT_EQ(rows.first().fileName, u"n100.txt"_s);
    EXPECT_EQ(rows.last().fileName, u"n1.txt"_s);
    EXPECT_EQ(entries(downloads()).size(), 101); // the files themselves stay
}
