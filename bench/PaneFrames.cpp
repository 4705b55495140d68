// The main window's panes on a large phone against a small one, each figure
// beside its baseline in alternating rounds: a search keystroke in Contacts
// to the painted frame, 5,000 contacts against 50; the Calls pane's first
// picture with 100 photographed missed calls against none.
#include "support/Report.h"
#include "ui/kit/TextField.h"
#include "ui/main-window/WindowFixture.h"

#include <QApplication>
#include <QBuffer>
#include <QKeyEvent>
#include <QPixmap>

#include <chrono>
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

QByteArray photo(int seed)
{
    QImage image(96, 96, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(seed * 37 % 360, 160, 200));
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

TelephonyState missedCalls(int count, const QDateTime& now)
{
    TelephonyState telephony;
    for (int i = 0; i < count; ++i)
        telephony.missedCalls.append(CallEvent {QStringLiteral("call-missed-%1").arg(i), CallEvent::Kind::missed,
                                                QStringLiteral("+44 7700 %1").arg(200000 + i),
                                                QStringLiteral("Caller %1").arg(i),
                                                QString::fromLatin1(photo(i).toBase64()), now.addSecs(-60 * i)});
    return telephony;
}

// Milliseconds from choosing the section to its first painted frame.
double firstPicture(Phone& phone)
{
    phone.f.state().select(AppSection::messages);
    phone.f.turn();
    const auto start = Clock::now();
    phone.f.state().select(AppSection::calls);
    phone.paint();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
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
        photographed.f.apply(device_event::CallsUpdated {missedCalls(100, photographed.f.clock.now())});
        TelephonyState none = missedCalls(100, plain.f.clock.now());
        for (CallEvent& call : none.missedCalls)
            call.thumbnailBase64.reset();
        plain.f.apply(device_event::CallsUpdated {none});
        bench::Rounds rounds;
        for (int round = 0; round < 21; ++round) {
            const double figure = firstPicture(photographed);
            const double baseline = firstPicture(plain);
            if (round >= 1) {
                rounds.figure.push_back(figure);
                rounds.baseline.push_back(baseline);
            }
        }
        ok = bench::reportAtMost("calls first picture, 100 photos vs none", "ms", rounds, 1.2) && ok;
    }
    return ok ? 0 : 1;
}
