// Memory over a day's traffic: the stand-in phone posts a notification a
// second (every fourth with an icon of its own) and withdraws each again ten
// seconds later, and sends a text every 5 s, through the real transport on
// loopback into the hub, its desktop banners and the main window showing the
// notifications. The clock is the bench's own, moved a second per step, so an
// hour takes a fraction of one. It prints the resident memory's slope and its
// level after an hour against its level after the first minutes, beyond what
// the phone's current notifications and threads hold.
#include "hub/ConnectionService.h"
#include "protocol/SMSMessagesBody.h"
#include "support/BannerServer.h"
#include "support/ManualClock.h"
#include "support/ResidentMemory.h"
#include "support/StandInDesk.h"
#include "support/StandInPhone.h"
#include "support/Waiting.h"

#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using namespace nimbrel;
using namespace nimbrel::testing;
using namespace std::chrono_literals;

constexpr int firstMinutes = 5; // the level the hour is held against
constexpr int notificationLife = 10; // seconds from post to withdrawal
constexpr int iconEvery = 4;
constexpr int textEvery = 5;
constexpr int threadCount = 12;
constexpr double targetRatio = 1.1;

// A small PNG, different for every seed.
QByteArray iconPicture(int seed)
{
    QImage picture(48, 48, QImage::Format_ARGB32);
    picture.fill(QColor::fromHsv(seed * 37 % 360, 200, 220));
    for (int y = 0; y < 48; ++y)
        picture.setPixel(seed % 48, y, qRgb(seed % 256, 0, 0));
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    picture.save(&out, "PNG");
    return bytes;
}

QString notificationId(int second)
{
    return QStringLiteral("0|com.chat|%1|null|10").arg(second);
}

QJsonObject notificationBody(int second, const QDateTime& now)
{
    static const QStringList apps {QStringLiteral("Chat"), QStringLiteral("Mail"), QStringLiteral("Calendar"),
                                   QStringLiteral("News"), QStringLiteral("Weather"), QStringLiteral("Bank")};
    return {{QStringLiteral("id"), notificationId(second)},
            {QStringLiteral("appName"), apps[second % apps.size()]},
            {QStringLiteral("title"), QStringLiteral("Ann Example %1").arg(second % 40)},
            {QStringLiteral("text"), QStringLiteral("Are we still on for lunch at the usual place? (%1)").arg(second)},
            {QStringLiteral("ticker"), QStringLiteral("Ann Example: Are we still on for lunch?")},
            {QStringLiteral("time"), QString::number(now.toMSecsSinceEpoch())},
            {QStringLiteral("isClearable"), true},
            {QStringLiteral("silent"), false},
            {QStringLiteral("requestReplyId"), QStringLiteral("reply-%1").arg(second)},
            {QStringLiteral("actions"), QJsonArray {QStringLiteral("Mark as read"), QStringLiteral("Mute")}}};
}

QJsonObject textMessage(int count, const QDateTime& now)
{
    const int thread = count % threadCount;
    return {{QStringLiteral("_id"), 10'000 + count},
            {QStringLiteral("thread_id"), thread + 1},
            {QStringLiteral("addresses"),
             QJsonArray {QJsonObject {{QStringLiteral("address"), QStringLiteral("+1 555 010%1").arg(thread, 2, 10, QLatin1Char('0'))}}}},
            {QStringLiteral("body"), QStringLiteral("Text %1: running ten minutes late, save me a seat please").arg(count)},
            {QStringLiteral("date"), QJsonValue(now.toMSecsSinceEpoch())},
            {QStringLiteral("type"), 1},
            {QStringLiteral("read"), 0},
            {QStringLiteral("sub_id"), 1},
            {QStringLiteral("event"), 1}};
}

// The heap bytes in use, which malloc_trim cannot return.
qint64 heapInUse()
{
    return qint64(mallinfo2().uordblks);
}

// What the phone's threads hold at the hour's end that they did not after the
// first minutes, as plain values: the texts of the minutes between.
qint64 heldTextsBytes(int from, int to)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QJsonArray messages;
    for (int count = from; count < to; ++count)
        messages.append(textMessage(count, now));
    const qint64 before = heapInUse();
    auto held = std::make_unique<std::optional<SMSMessagesBody>>(
        SMSMessagesBody::decode(QJsonObject {{QStringLiteral("version"), 2}, {QStringLiteral("messages"), messages}}));
    return heapInUse() - before;
}

// The least-squares slope of the values from index `from` to the end.
double slope(const std::vector<double>& values, int from, int to)
{
    double sumX = 0, sumY = 0, sumXY = 0, sumXX = 0;
    const int points = to - from;
    for (int x = from; x < to; ++x) {
        sumX += x, sumY += values[x], sumXY += x * values[x], sumXX += double(x) * x;
    }
    return (points * sumXY - sumX * sumY) / (points * sumXX - sumX * sumX);
}

struct Traffic {
    ManualClock clock {QDateTime::currentDateTimeUtc()};
    bench::StandInDesk desk {clock, nullptr, [this](int seconds) { return passSeconds(seconds); }};
    std::vector<std::unique_ptr<PayloadOffer>> offers;
    int texts = 0;

    // Lets the seconds pass, one at a time, each once everything has settled.
    bool passSeconds(int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            if (!bench::StandInDesk::settle())
                return false;
            clock.advance(1s);
        }
        return bench::StandInDesk::settle();
    }

    bool send(const QByteArray& packet) { return desk.send(packet); }

    bool listed(const QString& id)
    {
        const auto& shown = desk.hub().state().notifications.peek();
        return std::any_of(shown.begin(), shown.end(), [&](const PhoneNotification& n) { return n.id == id; });
    }

    // One second of the phone's day.
    bool second(int second)
    {
        const QDateTime now = clock.now();
        const QJsonObject body = notificationBody(second, now);
        if (second % iconEvery == 0) {
            const QByteArray icon = iconPicture(second);
            QJsonObject withIcon = body;
            withIcon.insert(QStringLiteral("payloadHash"),
                            QString::fromLatin1(QCryptographicHash::hash(icon, QCryptographicHash::Md5).toHex()));
            Background<std::unique_ptr<PayloadOffer>> side([&] {
                return desk.phone.announce(*desk.link->connection, QStringLiteral("kdeconnect.notification"), withIcon,
                                      PayloadPlan {.content = icon});
            });
            std::optional<std::unique_ptr<PayloadOffer>> offer = side.wait(30s);
            if (!offer || !*offer)
                return false;
            offers.push_back(std::move(*offer));
        } else if (!send(phonePacket(QStringLiteral("kdeconnect.notification"), body))) {
            return false;
        }
        if (second >= notificationLife) {
            const QJsonObject cancel {{QStringLiteral("id"), notificationId(second - notificationLife)},
                                      {QStringLiteral("isCancel"), true}};
            if (!send(phonePacket(QStringLiteral("kdeconnect.notification"), cancel)))
                return false;
        }
        if (second % textEvery == 0) {
            const QJsonObject texts_ {{QStringLiteral("version"), 2},
                                      {QStringLiteral("messages"), QJsonArray {textMessage(texts++, now)}}};
            if (!send(phonePacket(QStringLiteral("kdeconnect.sms.messages"), texts_)))
                return false;
        }
        const QString gone = notificationId(second - notificationLife);
        if (!spinUntil([&] { return listed(notificationId(second)) && !listed(gone); }, 30s))
            return false;
        // Each icon is fetched before the phone's next second.
        for (const std::unique_ptr<PayloadOffer>& offer : offers)
            offer->outcome();
        offers.clear();
        desk.server().readAllStandardOutput(); // its stamps are of no use here
        return passSeconds(1);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], bench::bannerServerOption) == 0)
        return bench::runBannerServer(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Traffic traffic;
    if (!traffic.desk.start()) {
        std::printf("the stand-in phone did not pair\n");
        return 1;
    }
    // Fewer minutes, for a look under a heap profiler.
    const int minutes = std::max(2 * firstMinutes, qEnvironmentVariableIsSet("NIMBREL_BENCH_MINUTES")
                                                       ? qEnvironmentVariableIntValue("NIMBREL_BENCH_MINUTES")
                                                       : 60);
    std::vector<double> resident; // MiB after each minute
    std::vector<double> heap;
    for (int minute = 0; minute < minutes; ++minute) {
        for (int s = 0; s < 60; ++s) {
            if (!traffic.second(minute * 60 + s)) {
                std::printf("the traffic stalled in minute %d\n", minute + 1);
                return 1;
            }
        }
        malloc_trim(0);
        resident.push_back(double(bench::residentBytes()) / 1024);
        heap.push_back(double(heapInUse()) / 1024);
    }
    const double itemsPerMinute = 60.0 + 60.0 / textEvery;
    const int half = minutes / 2;
    const double held = double(heldTextsBytes(firstMinutes * 60 / textEvery, minutes * 60 / textEvery)) / 1024;
    const double first = resident[firstMinutes - 1];
    const double ratio = (resident.back() - held) / first;
    std::printf("%-40s %10.1f MiB after %d min, %.1f MiB after %d min (the texts between hold %.2f MiB)\n",
                "Memory over a day's traffic", first / 1024, firstMinutes, resident.back() / 1024, minutes, held / 1024);
    for (const auto& [name, values] : {std::pair {"  resident", &resident}, std::pair {"  heap in use", &heap}}) {
        const double all = slope(*values, firstMinutes - 1, minutes);
        const double late = slope(*values, half - 1, minutes);
        std::printf("%-40s %10.1f KiB a minute, %.2f KiB an item; from minute %d on %.1f KiB a minute\n", name, all,
                    all / itemsPerMinute, half, late);
    }
    const bool ok = ratio > 0 && ratio <= targetRatio;
    std::printf("%-40s %10.3f  target <= %4.2f  %s\n", "  the hour against the first minutes", ratio, targetRatio,
                ok ? "ok" : "MISS");
    return ok ? 0 : 1;
}
