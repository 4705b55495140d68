#pragma once

#include "model/Contact.h"
#include "model/Message.h"
#include "model/MessageThread.h"

#include <QList>

namespace nimbrel::bench {

// A phone far larger than most: 10,000 threads, a conversation of 100,000
// messages and 5,000 contacts, built the same way wherever it is measured.
struct LargePhone {
    QList<MessageThread> threads;
    QList<Message> messages; // the conversation of thread "0"
    QList<Contact> contacts;
};

LargePhone makeLargePhone();

} // namespace nimbrel::bench
