// The main window's panes on a large phone against a small one, each figure
// beside its baseline in alternating rounds: a search keystroke in Contacts
// to the painted frame, 5,000 contacts against 50; the Calls pane to the
// first paint of its callers' photos, 100 photographed missed calls never
// decoded before, against the first paint of the chips of 100 without.
#include "support/Report.h"
#include "ui/kit/PictureTile.h"
#include "ui/kit/TextField.h"
#include "ui/main-window/WindowFixture.h"

#include <QApplication>
#include <QBuffer>
#include <QKeyEvent>
#include <QPixmap>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace nimbrel;
using Clock = std::chrono::steady_clock;

struct Phone {
    testing::WindowFixture f;
    QPixmap frame {760, 640};

    explicit Phone(AppSection section)
    {
        MainWindow& window = f.open();
        window.resize(760, 640);
        f.pair();
        f.apply(device_event::ReachabilityChanged {true});
        f.state().select(section);
        window.show();
        f.turn();
    }
    void paint()
    {
        f.turn();
        f.window->render(&frame);
    }
};

QColor photoColour(int seed)
{
    return QColor::fromHsv(seed * 37 % 360, 160, 200);
}

QByteArray photo(int seed)
{
    QImage image(96, 96, QImage::Format_RGB32);
    image.fill(photoColour(seed));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

ContactDirectory contacts(int count)
{
    QList<Contact> list;
    for (int i = 0; i < count; ++i)
        list.append({.uid = QString::number(i), .name = QStringLiteral("Person %1 Example").arg(i),
                     .numbers = {QStringLiteral("+44 7700 %1").arg(100000 + i)}});
    return ContactDirectory(list);
}

// Milliseconds from one keystroke in the search to the painted frame.
double keystroke(Phone& phone, int round)
{
    auto* field = phone.f.window->findChild<TextField*>();
    const bool typing = round % 2 == 0;
    const auto start = Clock::now();
    QKeyEvent press(QEvent::KeyPress, typing ? Qt::Key_7 : Qt::Key_Backspace, {}, typing ? QStringLiteral("7") : QString());
    QApplication::sendEvent(field, &press);
    phone.paint();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Missed calls whose photos, when they have any, are new to the image cache.
TelephonyState missedCalls(int count, const QDateTime& now, int firstSeed, bool photographed)
{
    TelephonyState telephony;
    for (int i = 0; i < count; ++i) {
        CallEvent call {QStringLiteral("call-missed-%1").arg(i), CallEvent::Kind::missed,
                        QStringLiteral("+44 7700 %1").arg(200000 + i), QStringLiteral("Caller %1").arg(i),
                        QString::fromLatin1(photo(firstSeed + i).toBase64()), now.addSecs(-60 * i)};
        if (!photographed)
            call.thumbnailBase64.reset();
        telephony.missedCalls.append(call);
    }
    return telephony;
}

// Whether the frame shows the photo of that seed (decoded JPEG, so roughly).
bool shows(const QImage& frame, const QColor& colour)
{
    const auto near = [](int a, int b) { return std::abs(a - b) <= 8; };
    for (int y = 0; y < frame.height(); y += 2) {
        const auto* line = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        for (int x = 0; x < frame.width(); x += 2) {
            if (near(qRed(line[x]), colour.red()) && near(qGreen(line[x]), colour.green()) &&
                near(qBlue(line[x]), colour.blue()))
                return true;
        }
    }
    return false;
}

// Counts what the list of missed calls paints, each paint as on screen: the
// callers' photos, or the chips that stand in for them.
class RowPaints : public QObject {
public:
    int photos = 0;
    int chips = 0;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        if (const auto* tile = qobject_cast<PictureTile*>(object))
            ++(tile->showsPicture() ? photos : chips);
        return false;
    }
};

// Milliseconds from choosing the section to the first paint of the callers'
// photos in its list, or of their chips when they have none. Negative when
// they never show.
double firstPicture(Phone& phone, int round, bool photographed)
{
    const int firstSeed = 1000 * (round + 1);
    phone.f.state().select(AppSection::messages);
    phone.f.apply(device_event::CallsUpdated {missedCalls(100, phone.f.clock.now(), firstSeed, photographed)});
    phone.paint();
    RowPaints paints;
    qApp->installEventFilter(&paints);
    bool late = false;
    QTimer::singleShot(10000, [&late] { late = true; });
    const auto start = Clock::now();
    phone.f.state().select(AppSection::calls);
    const auto shown = [&] { return (photographed ? paints.photos : paints.chips) >= 3; };
    while (!shown() && !late)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    qApp->removeEventFilter(&paints);
    phone.paint();
    const QImage frame = phone.frame.toImage();
    const bool inFrame = !photographed || (shows(frame, photoColour(firstSeed)) && shows(frame, photoColour(firstSeed + 2)));
    return late || !inFrame ? -1 : elapsed;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bool ok = true;
    {
        Phone large(AppSection::contacts);
        Phone small(AppSection::contacts);
        large.f.apply(device_event::ContactsUpdated {contacts(5000)});
        small.f.apply(device_event::ContactsUpdated {contacts(50)});
        large.paint();
        small.paint();
        bench::Rounds rounds;
        for (int round = 0; round < 41; ++round) {
            // Lower is better: the baseline's time over the figure's, so the ratio reads as a speed.
            const double figure = keystroke(large, round);
            const double baseline = keystroke(small, round);
            if (round >= 1) {
                rounds.figure.push_back(figure);
                rounds.baseline.push_back(baseline);
            }
        }
        ok = bench::reportAtMost("contacts search keystroke, 5,000 vs 50", "ms", rounds, 1.5) && ok;
    }
    {
        Phone photographed(AppSection::calls);
        Phone plain(AppSection::calls);
        bench::Rounds rounds;
        for (int round = 0; round < 21; ++round) {
            const double figure = firstPicture(photographed, round, true);
            const double baseline = firstPicture(plain, round, false);
            if (figure < 0) {
                std::puts("the callers' photos never showed");
                return 1;
            }
            if (round >= 1) {
                rounds.figure.push_back(figure);
                rounds.baseline.push_back(baseline);
            }
        }
        ok = bench::reportAtMost("calls first picture, 100 new photos vs none", "ms", rounds, 1.2) && ok;
    }
    return ok ? 0 : 1;
}
