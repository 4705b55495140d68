#pragma once

#include <QHash>
#include <QJsonObject>
#include <QLatin1String>
#include <QString>

#include <optional>

namespace nimbrel {

class Settings;

// The local hide, read and unread marks of conversations, per paired phone
// and thread. Each mark holds the key (model/MessageKey.h) of the thread's
// newest message when it was set, so a newer message ends it by itself.
struct MessageOverrideStore {
    struct Override {
        std::optional<QString> hiddenKey;
        std::optional<QString> readKey;
        std::optional<QString> unreadKey;

        friend bool operator==(const Override&, const Override&) = default;

        // An empty override is never stored and is dropped when read back.
        bool isEmpty() const { return !hiddenKey && !readKey && !unreadKey; }

        // Setting a mark on the thread whose newest message has key `newestKey`.
        void hide(const QString& newestKey) { hiddenKey = newestKey; }
        void markRead(const QString& newestKey);
        void markUnread(const QString& newestKey);

        // A mark acts only while the thread's newest message is still the one
        // it was set on.
        bool hides(const QString& newestKey) const { return hiddenKey == newestKey; }
        bool countsUnread(const QString& newestKey, bool phoneCountsUnread) const;

        // Absent fields are left out. Reading accepts absent or null fields and
        // ignores unknown keys; a field that is not text fails.
        QJsonObject toJson() const;
        static std::optional<Override> fromJson(const QJsonObject& object);
    };

    // Thread id to marks.
    using Marks = QHash<qint64, Override>;

    // One JSON object: device id -> thread id in decimal -> override.
    static constexpr QLatin1String defaultsKey {"messageThreadOverrides"};

    // Never fails: a missing or unreadable value reads as no marks.
    static Marks load(const QString& deviceId, const Settings& settings);
    // Replaces this phone's marks and keeps every other phone's; an unreadable
    // stored value is replaced.
    static void save(const Marks& marks, const QString& deviceId, Settings& settings);
};

} // namespace nimbrel
