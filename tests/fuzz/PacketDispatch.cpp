// A run of packets from the live link, one per line, routed as the dispatch
// routes them: media and contacts to their reducers, shares and the SFTP
// answer to their readers, the rest through the frame decoder, all into one
// phone record whose bounds hold after every packet. A line's first byte
// moves the clock.
#include "PhoneRecordBounds.h"

#include "protocol/ContactsAnswers.h"
#include "protocol/FrameDecoder.h"
#include "protocol/IncomingShare.h"
#include "protocol/MprisUpdateBody.h"
#include "protocol/ShareRequestBody.h"
#include "protocol/SFTPResolvedMount.h"
#include "state/DeviceFeatureState.h"

using namespace nimbrel;

namespace {

// Feeds one packet to the reducer or reader its type selects, then checks the answer against the
// record left behind. A body that does not decode leaves the record as it was, and other types
// fall through untouched.
void routeToReducer(DeviceFeatureState& state, const NetworkPacket& packet, const QDateTime& now)
{
    const QString& type = packet.type;
    if (type == u"kdeconnect.mpris") {
        const auto body = MprisUpdateBody::decode(packet.body);
        // An absent flag counts as false, so only an explicit album art transfer is kept out of
        // the media state.
        if (!body || body->transferringAlbumArt.value_or(false))
            return;
        const MprisOutcome outcome = state.applyMpris(*body, now);
        fuzz::require(!outcome.snapshot || *outcome.snapshot == state.media);
        for (const MediaArtRequest& art : state.media.artRequests())
            fuzz::require(!art.url.isEmpty());
    } else if (type == u"kdeconnect.contacts.response_uids_timestamps") {
        const auto body = ContactsUidsTimestampsBody::decode(packet.body);
        if (!body)
            return;
        QSet<QString> listed;
        for (const ContactUIDTimestamp& entry : body->entries)
            listed.insert(entry.uid);
        const DeviceFeatureState::ContactListDiff diff = state.diffContactTimestamps(body->entries);
        // With a and b held and a list of b and c, toFetch may name b or c but not a, and a must
        // be gone from contactsByUid afterwards.
        for (const QString& uid : diff.toFetch)
            fuzz::require(listed.contains(uid));
        for (auto uid = state.contactsByUid.keyBegin(); uid != state.contactsByUid.keyEnd(); ++uid)
            fuzz::require(listed.contains(*uid));
    } else if (type == u"kdeconnect.contacts.response_vcards") {
        const auto body = ContactsVcardsBody::decode(packet.body);
        if (!body)
            return;
        // When a directory is returned, it must equal the one the record builds afresh.
        if (const auto directory = state.applyVCards(body->uids, body->vcardsByUid))
            fuzz::require(*directory == state.contactDirectory());
    } else if (type == ShareRequestBody::packetType) {
        // Cleaning must be idempotent: a file name that came out of classifyShare no longer
        // changes when cleaned again.
        if (const auto share = classifyShare(packet); share && std::holds_alternative<IncomingFileShare>(*share))
            fuzz::require(IncomingFileShare::safeFileName(std::get<IncomingFileShare>(*share).fileName)
                          == std::get<IncomingFileShare>(*share).fileName);
    } else if (type == SFTPMountBody::packetType) {
        // The result is dropped, as the call only has to return for whatever body decoded.
        if (const auto body = SFTPMountBody::decode(packet.body))
            (void)SFTPResolvedMount::resolve(*body, QStringLiteral("192.168.1.7"));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Record and clock start anew for each input, so a saved input replays without those before
    // it.
    DeviceFeatureState state(QStringLiteral("0123456789abcdef0123456789abcdef"), QStringLiteral("Pixel"));
    QDateTime now = QDateTime::fromMSecsSinceEpoch(1'777'000'000'000, Qt::UTC);
    for (const QByteArray& line : fuzz::bytes(data, size).split('\n')) {
        if (line.isEmpty())
            continue;
        // The clock moves before decoding, so a malformed line still passes time. Where char is
        // signed, bytes from 0x80 up step it backwards; 'A' adds 65 seconds.
        now = now.addSecs(line.front() % 200);
        const auto packet = NetworkPacket::decode(line.mid(1));
        if (!packet)
            continue;
        routeToReducer(state, *packet, now);
        // Runs for each decoded packet, including those a reducer has just handled, so both paths
        // work on the same record.
        if (std::optional<DecodedFrame> decoded = KDEFrameDecoder::decodePacket(*packet))
            state.apply(std::move(*decoded), now);
        fuzz::requireBounds(state);
        // One contact per uid: building the directory must neither merge nor drop entries.
        fuzz::require(state.contactDirectory().contacts().size() == state.contactsByUid.size());
    }
    return 0;
}
