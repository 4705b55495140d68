/*
 * Fills the lists with generated entries whose ids and texts follow from their index, so that
 * sizes and contents repeat from run to run, except for the message times, which start at the
 * current time.
 */
#include "support/LargePhone.h"

#include <QDateTime>

namespace nimbrel::bench {

namespace {

QString number(int i)
{
    // Pads to seven digits: 42 gives +15550000042. Contacts and threads of the same index thus
    // share a number.
    return QStringLiteral("+1555%1").arg(i, 7, 10, QLatin1Char('0'));
}

} // namespace

LargePhone makeLargePhone()
{
    LargePhone phone;
    phone.threads.reserve(10'000);
    for (int i = 0; i < 10'000; ++i) {
        MessageThread thread;
        thread.id = QString::number(i);
        thread.addresses = {number(i)};
        thread.contactName = thread.addresses.first();
        thread.lastMessage = QStringLiteral("The latest words of conversation number %1").arg(i);
        phone.threads.append(thread);
    }
    phone.messages.reserve(100'000);
    const QDateTime start = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < 100'000; ++i) {
        // Messages lie one second apart, oldest first, and numbers 0, 3, 6 and so on are outgoing.
        phone.messages.append(Message {.id = QString::number(i),
                                       .text = QStringLiteral("A message of a long conversation, %1").arg(i),
                                       .sentAt = start.addSecs(i), .isFromMe = i % 3 == 0});
    }
    phone.contacts.reserve(5'000);
    for (int i = 0; i < 5'000; ++i)
        phone.contacts.append(Contact {.uid = QString::number(i), .name = QStringLiteral("Contact %1").arg(i),
                                       .numbers = {number(i)}});
    return phone;
}

} // namespace nimbrel::bench
