// Naming the senders of 100,000 messages from a directory of 10,000 contacts,
// through the directory's number index, against a bare hash lookup of the
// same address texts (the fastest a name could be found if every address were
// written exactly as stored). The two alternate round by round.

#include "model/ContactDirectory.h"
#include "support/Report.h"

#include <QHash>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <random>

using namespace nimbrel;

namespace {

constexpr int contactCount = 10'000;
constexpr int messageCount = 100'000;
constexpr int rounds = 9;
constexpr int passesPerRound = 5;

using SteadyClock = std::chrono::steady_clock;

struct Line {
    QString countryCode;
    QString subscriber; // ten digits
};

// The forms a phone writes one line in: stored contacts and message
// addresses rarely agree.
QString written(const Line& line, int form)
{
    const QString& s = line.subscriber;
    switch (form % 4) {
    case 0:
        return QStringLiteral("+") + line.countryCode + u' ' + s.first(3) + u' ' + s.sliced(3);
    case 1:
        return QStringLiteral("0") + s;
    case 2:
        return QStringLiteral("(0") + s.first(3) + QStringLiteral(") ") + s.sliced(3, 3) + u'-' + s.sliced(6);
    default:
        return QStringLiteral("+") + line.countryCode + s;
    }
}

struct Fixture {
    ContactDirectory directory;
    QList<QString> addresses;
};

Fixture makeFixture()
{
    std::mt19937 random(20260501);
    std::uniform_int_distribution<int> digit(0, 9);
    const auto line = [&] {
        QString subscriber;
        for (int i = 0; i < 10; ++i)
            subscriber.append(QChar(u'0' + digit(random)));
        return Line {random() % 2 ? QStringLiteral("49") : QStringLiteral("44"), subscriber};
    };

    QList<Contact> contacts;
    QList<Line> lines;
    for (int i = 0; i < contactCount; ++i) {
        Contact contact {.uid = QString::number(i), .timestamp = 1, .name = QStringLiteral("Contact %1").arg(i)};
        for (int n = 0; n < 1 + i % 2; ++n) {
            lines.append(line());
            contact.numbers.append(written(lines.last(), int(random())));
        }
        contacts.append(contact);
    }

    Fixture fixture {ContactDirectory(contacts), {}};
    for (int i = 0; i < messageCount; ++i) {
        // Four in five messages come from a contact, written in some form; the rest from strangers.
        const Line sender = random() % 5 ? lines[qsizetype(random() % lines.size())] : line();
        fixture.addresses.append(written(sender, int(random())));
    }
    return fixture;
}

QString senderName(const ContactDirectory& directory, const QString& address)
{
    const Contact* contact = directory.contact(address);
    return contact && contact->name ? *contact->name : address;
}

// The same answer by scanning every contact, as the rule is written.
QString scannedName(const ContactDirectory& directory, const QString& address)
{
    for (const Contact& contact : directory.contacts()) {
        for (const QString& number : contact.numbers) {
            if (phoneNumbersMatch(address, number))
                return *contact.name;
        }
    }
    return address;
}

template <typename Name>
double lookupsPerSecond(const QList<QString>& addresses, Name name)
{
    const auto start = SteadyClock::now();
    for (int pass = 0; pass < passesPerRound; ++pass) {
        for (const QString& address : addresses)
            benchmark::DoNotOptimize(name(address));
    }
    const double seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
    return double(addresses.size()) * passesPerRound / seconds / 1e6;
}

} // namespace

int main()
{
    const Fixture fixture = makeFixture();

    QHash<QString, QString> bare;
    for (const QString& address : fixture.addresses)
        bare.insert(address, senderName(fixture.directory, address));

    for (qsizetype i = 0; i < 200; ++i) {
        const QString& address = fixture.addresses[i];
        if (senderName(fixture.directory, address) != scannedName(fixture.directory, address)) {
            std::printf("the index names %s differently from a scan\n", qPrintable(address));
            return 1;
        }
    }

    bench::Rounds measured;
    for (int round = 0; round < rounds; ++round) {
        measured.figure.push_back(lookupsPerSecond(
            fixture.addresses, [&](const QString& address) { return senderName(fixture.directory, address); }));
        measured.baseline.push_back(lookupsPerSecond(fixture.addresses, [&](const QString& address) {
            const auto found = bare.constFind(address);
            return found == bare.constEnd() ? address : *found;
        }));
    }
    const bool ok = bench::report("sender names, 100k messages x 10k contacts", "M/s", measured, 1 / 1.5);
    return ok ? 0 : 1;
}
