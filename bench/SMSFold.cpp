// 100,000 texts arriving as the phone answers conversation requests (200
// threads of 500 messages, one packet each, newest first), decoded and folded
// into a fresh phone record, against parsing the same packets' JSON alone.
// The two alternate round by round.

#include "protocol/FrameDecoder.h"
#include "state/DeviceFeatureState.h"
#include "support/Report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <cstdio>

using namespace nimbrel;

namespace {

constexpr int threads = 200;
constexpr int messagesPerThread = 500;
constexpr int rounds = 7;
// 200 times 500 is 100,000, held as a double for the division in messagesPerSecond.
constexpr double messageCount = double(threads) * messagesPerThread;

using SteadyClock = std::chrono::steady_clock;

// Reads the end time itself, so it is called right after the timed loop, before any checking.
double messagesPerSecond(SteadyClock::time_point start)
{
    return messageCount / std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// One answer to a conversation request, as the phone writes it.
QByteArray conversationPacket(int thread)
{
    QJsonArray messages;
    // Threads start an hour apart and their messages lie a minute apart: thread 1 begins at
    // 1,776,996,400,000 and its message 2 is 120,000 ms older. A thread spans 499 minutes, so
    // neighbouring threads overlap in time.
    const qint64 newest = 1'777'000'000'000 - qint64(thread) * 3'600'000;
    const QString address = QStringLiteral("+1 555 01%1").arg(thread, 3, 10, QLatin1Char('0'));
    for (int i = 0; i < messagesPerThread; ++i) {
        const bool sent = i % 3 == 0;
        // The ids do not collide between threads: thread 1 takes 500 to 999 and thread 2 starts at
        // 1000.
        QJsonObject message {
            {QStringLiteral("_id"), thread * messagesPerThread + i},
            {QStringLiteral("thread_id"), thread},
            {QStringLiteral("addresses"), QJsonArray {QJsonObject {{QStringLiteral("address"), address}}}},
            {QStringLiteral("body"), QStringLiteral("Message %1 of the thread: see you at the usual place at %2?")
                                         .arg(i)
                                         .arg(i % 12 + 1)},
            {QStringLiteral("date"), QJsonValue(newest - qint64(i) * 60'000)},
            {QStringLiteral("type"), sent ? 2 : 1},
            {QStringLiteral("read"), 1},
            {QStringLiteral("sub_id"), 1},
            {QStringLiteral("event"), 1},
        };
        messages.append(message);
    }
    // The envelope has three keys, id, type and body. The check at the end of main counts on that
    // number.
    const QJsonObject packet {{QStringLiteral("id"), QJsonValue(qint64(1'777'000'000'000))},
                              {QStringLiteral("type"), QStringLiteral("kdeconnect.sms.messages")},
                              {QStringLiteral("body"), QJsonObject {{QStringLiteral("version"), 2},
                                                                    {QStringLiteral("messages"), messages}}}};
    return QJsonDocument(packet).toJson(QJsonDocument::Compact);
}

} // namespace

int main()
{
    // All packets are written before any clock starts, so making them is in neither figure.
    QList<QByteArray> packets;
    for (int thread = 1; thread <= threads; ++thread)
        packets.append(conversationPacket(thread));
    // A fixed time, equal to the packets' own id, so that the fold does not depend on the day of
    // the run.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(1'777'000'000'000, Qt::UTC);

    bench::Rounds fold;
    qsizetype parsedObjects = 0;
    qsizetype listed = 0;
    for (int round = 0; round < rounds; ++round) {
        {
            // A fresh record each round, or later rounds would fold messages it already holds. The
            // block around it destroys it after the figure is taken and before the baseline's
            // clock starts.
            DeviceFeatureState state(QStringLiteral("0123456789abcdef0123456789abcdef"), QStringLiteral("Pixel"));
            const KDEFrameDecoder decoder;
            const auto start = SteadyClock::now();
            for (const QByteArray& packet : std::as_const(packets)) {
                std::optional<DecodedFrame> frame = decoder.decode(packet);
                if (auto* sms = frame ? std::get_if<decoded_frame::Sms>(&*frame) : nullptr) {
                    // Set before the move below: sms points into the frame, so it must not be used
                    // once the frame has been handed to apply().
                    sms->isListReply = true;
                    state.apply(std::move(*frame), now);
                }
            }
            fold.figure.push_back(messagesPerSecond(start));
            // Overwritten each round, so the check after the loop sees the last round's record,
            // while parsedObjects adds up over all of them.
            listed = state.lastThreads ? state.lastThreads->size() : 0;
        }
        {
            // Summing the key counts puts each parse to use, and a packet that fails to parse adds
            // 0 and shows in the total.
            const auto start = SteadyClock::now();
            for (const QByteArray& packet : std::as_const(packets))
                parsedObjects += QJsonDocument::fromJson(packet).object().size();
            fold.baseline.push_back(messagesPerSecond(start));
        }
    }
    // Speed counts for nothing if work was skipped: the record must list 200 threads, and 7 rounds
    // of 200 packets with 3 keys each must come to 4,200.
    if (listed != threads || parsedObjects != qsizetype(rounds) * threads * 3) {
        std::fprintf(stderr, "folded %lld threads, parsed %lld envelopes\n", qlonglong(listed), qlonglong(parsedObjects));
        return 1;
    }
    return bench::report("fold 100k texts into the record, vs JSON parse", "msg/s", fold, 0.5) ? 0 : 1;
}
