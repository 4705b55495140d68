// The Messages section on a large phone against a small one, each figure
// beside its baseline in alternating rounds: a scroll frame of the list,
// 10,000 conversations against 100; a scroll frame of a
// transcript and opening it to its first picture, 5,000 messages against 50;
// and a 12 MP photo made into an MMS against a bare reader and writer pass.
#include "media/MmsPhotoBuilder.h"
#include "support/Report.h"
#include "support/TempFolder.h"
#include "ui/kit/KeyedList.h"
#include "ui/main-window/WindowFixture.h"
#include "ui/messages/ConversationRow.h"
#include "ui/messages/ConversationView.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPixmap>
#include <QScrollBar>

#include <chrono>
#include <functional>

namespace {

using namespace nimbrel;
using Clock = std::chrono::steady_clock;

double millisSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Rows run newest first, a minute apart, and vary in state: every third is unread and the even
// ones are from me. For i = 4 the id is 1004, received four minutes before now, read and sent from
// here.
QList<MessageThread> threads(int count, const QDateTime& now)
{
    QList<MessageThread> list;
    list.reserve(count);
    for (int i = 0; i < count; ++i)
        list.append({.id = QString::number(1000 + i), .contactName = QStringLiteral("Person %1").arg(i),
                     .addresses = {QStringLiteral("+44 7700 %1").arg(100000 + i)},
                     .contactSymbol = QStringLiteral("person.crop.circle.fill"),
                     .lastMessage = QStringLiteral("See you at %1").arg(i),
                     .receivedAt = now.addSecs(-60 * i), .unreadCount = i % 3 == 0 ? 1 : 0, .isFromMe = i % 2 == 0});
    return list;
}

// Messages run oldest first: with a count of 50, i = 0 is 50 minutes before now and i = 49 one
// minute before. Ids are padded to six digits, so sorting them as text keeps the same order.
QList<Message> conversation(int count, const QDateTime& now)
{
    QList<Message> list;
    list.reserve(count);
    for (int i = 0; i < count; ++i) {
        QString text = QStringLiteral("Message %1 ").arg(i);
        // The factor is (i % 7) * 3, so lengths cycle through 0, 3, 6 and so on up to 18 repeats.
        // Message heights therefore vary once the text wraps.
        text += QString(QStringLiteral("words that wrap ")).repeated(i % 7 * 3);
        list.append({QStringLiteral("m%1").arg(i, 6, 10, QLatin1Char('0')), text, now.addSecs(-60 * (count - i)), i % 2 == 0,
                     true, {}});
    }
    return list;
}

struct Phone {
    testing::WindowFixture f;
    QPixmap frame {760, 640};
    int size;

    // The conversations arrive only once the window is paired, reachable, on the messages section
    // and shown. The closing paint keeps the cost of the first frame out of the timings.
    explicit Phone(int threadCount)
        : size(threadCount)
    {
        MainWindow& window = f.open();
        window.resize(760, 640);
        f.pair();
        f.apply(device_event::ReachabilityChanged {true});
        f.state().select(AppSection::messages);
        window.show();
        f.apply(device_event::MessagesUpdated {threads(threadCount, f.clock.now())});
        paint();
    }
    void paint()
    {
        f.turn();
        // Lists are laid out here rather than whenever they would next get to it, so the frame
        // rendered below shows the new scroll position or content and its layout is part of the
        // measured time.
        for (KeyedList* list : f.window->findChildren<KeyedList*>())
            list->layoutNow();
        f.window->render(&frame);
    }
    // Clicks the first visible row in child order, which need not be the topmost. The view is null
    // if none was opened, and callers use it directly, so the list must be showing rows
    // beforehand.
    ConversationView* open()
    {
        for (ConversationRow* row : f.window->findChildren<ConversationRow*>()) {
            if (row->isVisible()) {
                row->click();
                break;
            }
        }
        f.turn();
        return f.window->findChild<ConversationView*>();
    }
    void back()
    {
        f.state().goToSection(AppSection::messages);
        paint();
    }
};

// A scroll of the list to the painted frame.
double listFrame(Phone& phone, int round)
{
    // Looked up before the clock starts, so the search through the window's children is not timed.
    QScrollBar* bar = phone.f.window->findChild<KeyedList*>()->verticalScrollBar();
    const auto start = Clock::now();
    // Even rounds go to 400 and odd ones back to 0, so successive rounds move the bar; setting the
    // value it already holds would scroll nothing.
    bar->setValue(round % 2 == 0 ? 400 : 0);
    phone.paint();
    return millisSince(start);
}

// Times the click, the arrival of the messages and the paint together. Going back to the list
// comes after the clock is read, and leaves a row to click for the next round.
double openToFirstPicture(Phone& phone, const QList<Message>& messages)
{
    const auto start = Clock::now();
    ConversationView* view = phone.open();
    // Addressed with the id of the thread just opened, as which row gets clicked is not known in
    // advance.
    phone.f.apply(device_event::ConversationUpdated {view->thread().id, messages});
    phone.paint();
    const double elapsed = millisSince(start);
    phone.back();
    return elapsed;
}

// Needs a conversation already open. Steps are relative and cancel in pairs: from 1000 the bar
// goes to 880, then back to 1000, so the scroll stays around the same messages.
double scrollFrame(Phone& phone, int round)
{
    KeyedList* list = phone.f.window->findChild<ConversationView*>()->transcript();
    QScrollBar* bar = list->verticalScrollBar();
    const auto start = Clock::now();
    bar->setValue(bar->value() + (round % 2 == 0 ? -120 : 120));
    phone.paint();
    return millisSince(start);
}

QByteArray photo12mp()
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb(x * 255 / 4000, y * 255 / 3000, (x ^ y) & 0xff);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 92);
    return bytes;
}

// The same work done the plain way: read scaled, write at the same quality.
double barePhotoPass(const QString& path)
{
    // The reader is built inside the timed span, since opening and decoding the file are part of
    // the work.
    const auto start = Clock::now();
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // Set before read(), so the decoder can shrink while decoding instead of producing all 12
    // million pixels. Fitting 4000 x 3000 into 2048 x 2048 with its aspect kept gives 2048 x 1536.
    reader.setScaledSize(reader.size().scaled(2048, 2048, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(mms::photo::quality);
    writer.write(image);
    return millisSince(start);
}

double photoBuild(const QString& path)
{
    const auto start = Clock::now();
    const auto result = mms::photo::build(path);
    (void)result;
    return millisSince(start);
}

// `rounds` pairs of the figure and its baseline, the first of them a warm-up.
bench::Rounds alternate(int rounds, const std::function<double(int)>& figure, const std::function<double(int)>& baseline)
{
    // Both run in each round, so a slow spell of the machine tends to fall on the two alike.
    // Asking for 41 rounds leaves 40 pairs, matched by index.
    bench::Rounds measured;
    for (int round = 0; round < rounds; ++round) {
        const double one = figure(round);
        const double other = baseline(round);
        if (round >= 1) {
            measured.figure.push_back(one);
            measured.baseline.push_back(other);
        }
    }
    return measured;
}

} // namespace

int main(int argc, char** argv)
{
    // Must precede the QApplication, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bool ok = true;
    {
        Phone large(10'000);
        Phone small(100);
        const bench::Rounds rounds = alternate(41, [&](int round) { return listFrame(large, round); },
                                               [&](int round) { return listFrame(small, round); });
        // The report stands left of && so that it still runs after an earlier miss; the other way
        // round, a false value would skip it.
        ok = bench::reportAtMost("messages list frame, 10,000 vs 100", "ms", rounds, 1.2) && ok;
    }
    {
        // Both phones list 20 conversations, leaving transcript length as the only difference.
        Phone large(20);
        Phone small(20);
        const QList<Message> many = conversation(5'000, large.f.clock.now());
        const QList<Message> few = conversation(50, small.f.clock.now());
        const bench::Rounds opening = alternate(11, [&](int) { return openToFirstPicture(large, many); },
                                                [&](int) { return openToFirstPicture(small, few); });
        ok = bench::reportAtMost("transcript open to first picture, 5,000 vs 50", "ms", opening, 2.0) && ok;
        // The opening rounds ended back on the list, so each phone opens its transcript again and
        // paints it once before scrolling is timed.
        large.open();
        large.f.apply(device_event::ConversationUpdated {large.f.window->findChild<ConversationView*>()->thread().id, many});
        small.open();
        small.f.apply(device_event::ConversationUpdated {small.f.window->findChild<ConversationView*>()->thread().id, few});
        large.paint();
        small.paint();
        const bench::Rounds scrolling = alternate(41, [&](int round) { return scrollFrame(large, round); },
                                                  [&](int round) { return scrollFrame(small, round); });
        ok = bench::reportAtMost("transcript scroll frame, 5,000 vs 50", "ms", scrolling, 1.2) && ok;
    }
    {
        testing::TempFolder folder;
        const QString path = folder.file(QStringLiteral("IMG_12MP.jpg"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(photo12mp());
        // Closed before timing, so the buffered bytes are on file when both sides open it by path.
        file.close();
        const bench::Rounds rounds = alternate(7, [&](int) { return photoBuild(path); },
                                               [&](int) { return barePhotoPass(path); });
        ok = bench::reportAtMost("12 MP photo into an MMS, vs bare pass", "ms", rounds, 1.2) && ok;
    }
    return ok ? 0 : 1;
}
