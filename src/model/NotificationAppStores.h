#pragma once

#include "model/NotificationAppPolicy.h"

#include <QLatin1String>
#include <QList>
#include <QString>

namespace nimbrel {

class Settings;

// The per-app policies, stored as one JSON array of {"app", "policy"} objects.
// Only entries that differ from `show` are kept. Loading never fails: a
// missing or unreadable value (one bad element is enough) reads as empty.
struct NotificationAppPolicyStore {
    struct Entry {
        QString app; // the name as the user last saw it, not its app key
        NotificationAppPolicy policy = NotificationAppPolicy::show;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    static constexpr QLatin1String defaultsKey {"notificationAppPolicies"};

    static QList<Entry> load(const Settings& settings);
    static void save(const QList<Entry>& entries, Settings& settings);
};

// The per-app alert modes, stored as one JSON array of {"app", "alert"}
// objects; the same rules with the default `notify`.
struct NotificationAlertStore {
    struct Entry {
        QString app;
        NotificationAlertMode alert = NotificationAlertMode::notify;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    static constexpr QLatin1String defaultsKey {"notificationAppAlerts"};

    static QList<Entry> load(const Settings& settings);
    static void save(const QList<Entry>& entries, Settings& settings);
};

} // namespace nimbrel
