#include "PairedPhoneFixture.h"

#include <QDirIterator>
#include <QFile>

#include <fcntl.h>

using namespace nimbrel;
using namespace nimbrel::testing;
using namespace Qt::StringLiterals;

namespace {

class Teardown : public PairedPhoneFixture {
protected:
    // A payload that stalls once it has begun, until the other side hangs up.
    static PayloadPlan stalling(QByteArray content)
    {
        // The 60 s pause far exceeds the 10 s the test later allows for an outcome, so an outcome
        // that arrives in time comes from the hang-up and not from the pause running out.
        return {.content = std::move(content), .pauseAfter = 100, .pauseFor = 60s};
    }
    std::unique_ptr<PayloadOffer> taken(std::unique_ptr<PayloadOffer> offer)
    {
        // A null offer fails the expectation without being dereferenced and is handed back as
        // null.
        EXPECT_TRUE(offer && pollUntil([&] { return offer->taken(); }));
        return offer;
    }
    int openFile(qint64 size)
    {
        const QString path = folder.file(u"upload.bin"_s);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(payloadBytes(0, size)) != size)
            return -1;
        // Closing writes out what QFile still buffers, so the descriptor opened next reads the
        // full size.
        file.close();
        return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    }
    // Files still on their way (hidden, beside where they would go) in the data and cache folders.
    QStringList unfinishedFiles() const
    {
        QStringList found;
        for (const QString& root : {folder.file(u"data"_s), folder.file(u"cache"_s)}) {
            // QDir::Hidden adds dot files to the listing but does not limit it to them, hence the
            // check of the name below.
            QDirIterator files(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (files.hasNext()) {
                const QString path = files.next();
                if (files.fileName().startsWith(u'.'))
                    found.append(path);
            }
        }
        return found;
    }
};

} // namespace

// Album art, a notification icon, a picture message's part, a shared file,
// an upload and a photo browse, all under way as the transport goes: each
// is ended before it has gone, its caller answered, nothing left half-written.
TEST_F(Teardown, EveryTransferEndsAndEveryCallerIsAnsweredBeforeTheTransportGoes)
{
    const QByteArray picture = pictureBytes(1, 64 * 1024);
    std::vector<std::unique_ptr<PayloadOffer>> offers;
    offers.push_back(taken(phoneAnnounces(
        u"kdeconnect.mpris"_s,
        {{u"player"_s, u"Music"_s}, {u"albumArtUrl"_s, u"kdeconnect://album/1"_s}, {u"transferringAlbumArt"_s, true}},
        stalling(picture))));
    offers.push_back(taken(phoneAnnounces(u"kdeconnect.notification"_s,
                                          {{u"id"_s, u"n1"_s},
                                           {u"appName"_s, u"Chat"_s},
                                           {u"title"_s, u"Ann"_s},
                                           {u"text"_s, u"hi"_s},
                                           {u"isClearable"_s, true},
                                           {u"payloadHash"_s, u"aa11"_s}},
                                          stalling(picture))));
    run(device_command::RequestAttachment {u"7"_s, 1, u"part1"_s, u"image/jpeg"_s});
    offers.push_back(
        taken(phoneAnnounces(u"kdeconnect.sms.attachment_file"_s, {{u"filename"_s, u"part1"_s}}, stalling(picture))));
    std::unique_ptr<PayloadOffer> shared = phone.offer(stalling(payloadBytes(0, 64 * 1024)));
    QJsonObject share = QJsonDocument::fromJson(phonePacket(u"kdeconnect.share.request"_s,
                                                            {{u"filename"_s, u"shared.bin"_s}, {u"numberOfFiles"_s, 1}}))
                            .object();
    // Size and port belong at the packet's top level, beside its body, so they are inserted after
    // the packet has been built and parsed.
    share.insert(u"payloadSize"_s, 64 * 1024);
    share.insert(u"payloadTransferInfo"_s, QJsonObject {{u"port"_s, shared->port()}});
    phoneSends(QJsonDocument(share).toJson(QJsonDocument::Compact) + '\n');
    // The transport learns the port only from the packet just sent, so waiting any earlier would
    // time out.
    offers.push_back(taken(std::move(shared)));

    // Three states are told apart: empty means the caller was never answered, false a failed
    // upload, true a finished one.
    auto uploaded = std::make_shared<std::optional<bool>>();
    transport->shareFile(u"up.bin"_s, 4096, openFile(4096)).then([uploaded](bool sent) { *uploaded = sent; });
    ASSERT_TRUE(phoneReads(u"kdeconnect.share.request"_s));
    start(device_command::RefreshPhotos {});
    ASSERT_TRUE(phoneReads(u"kdeconnect.sftp.request"_s));

    transport.reset();

    EXPECT_EQ(*uploaded, std::optional(false));
    for (std::size_t i = 0; i < offers.size(); ++i) {
        Background<PayloadOffer::Outcome> ended([&] { return offers[i]->outcome(); });
        const std::optional<PayloadOffer::Outcome> outcome = ended.wait(10s);
        ASSERT_TRUE(outcome) << i;
        // The shared file is 64 KiB too, so the picture's size is the right bound for every offer.
        EXPECT_LT(outcome->written, picture.size()) << i;
    }
    EXPECT_EQ(unfinishedFiles(), QStringList {});
}
