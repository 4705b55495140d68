#pragma once

#include <QString>

#include <variant>

namespace nimbrel {

namespace queued_send {
struct Message { QString threadId; friend bool operator==(const Message&, const Message&) = default; };
struct NewConversation { QString address; friend bool operator==(const NewConversation&, const NewConversation&) = default; };
struct Clipboard { friend bool operator==(const Clipboard&, const Clipboard&) = default; };
} // namespace queued_send

// One send held while the phone is away. Every send answered `queued` gets an
// entry of its own: a later one for the same thread or address waits behind
// it instead of replacing it.
struct QueuedSend {
    using Kind = std::variant<queued_send::Message, queued_send::NewConversation, queued_send::Clipboard>;

    quint64 serial = 0; // tells this entry from a later one with the same text
    Kind kind;
    QString body; // trimmed for texts; a shared text as it was given

    friend bool operator==(const QueuedSend&, const QueuedSend&) = default;

    // The queue's keys, flushed in ascending order: the shared text first,
    // then replies by thread, then first texts by address.
    static QString key(const Kind& kind);
};

} // namespace nimbrel
