// A run of frames from the phone, one per line, folded into one phone record;
// its bounds hold after every frame and every thread's conversation builds.
// A line's first byte picks whether a text list counts as a list reply.
#include "PhoneRecordBounds.h"

#include "protocol/FrameDecoder.h"
#include "state/DeviceFeatureState.h"

using namespace nimbrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DeviceFeatureState state(QStringLiteral("0123456789abcdef0123456789abcdef"), QStringLiteral("Pixel"));
    QDateTime now = QDateTime::fromMSecsSinceEpoch(1'777'000'000'000, Qt::UTC);
    for (const QByteArray& line : fuzz::bytes(data, size).split('\n')) {
        if (line.isEmpty())
            continue;
        std::optional<DecodedFrame> frame = KDEFrameDecoder().decode(line.mid(1));
        if (!frame)
            continue;
        if (auto* sms = std::get_if<decoded_frame::Sms>(&*frame))
            sms->isListReply = line.front() & 1;
        state.apply(std::move(*frame), now);
        now = now.addSecs(line.front() % 200);

        fuzz::requireBounds(state);
        fuzz::require(!state.lastThreads || *state.lastThreads == state.rebuildThreads());
    }
    return 0;
}
