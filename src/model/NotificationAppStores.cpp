/*
 * Keeps the two per-app notification settings as JSON arrays in the settings. One template does
 * the reading and writing for both, and two constants fix its entry type, value member, settings
 * key and JSON name; the public load and save functions only forward to them. Default values are
 * dropped in both directions, so an app missing from a loaded list has the default, or the stored
 * value could not be read. A save replaces the whole array without reading the old one.
 */
#include "model/NotificationAppStores.h"

#include "base/Settings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace nimbrel {

namespace {

// Both stores keep a list of {"app": text, valueName: raw text}, leaving out
// entries that hold the default value.
template <typename Entry, typename Value, Value Entry::*value>
struct AppEntryList {
    QLatin1String defaultsKey;
    QLatin1String valueName;

    QList<Entry> load(const Settings& settings) const
    {
        const std::optional<QByteArray> stored = settings.bytes(defaultsKey);
        if (!stored)
            return {};
        const QJsonDocument document = QJsonDocument::fromJson(*stored);
        if (!document.isArray())
            return {};
        QList<Entry> entries;
        for (const QJsonValue& element : document.array()) {
            // One bad element makes the whole value unreadable.
            const QJsonObject object = element.toObject();
            const QJsonValue app = object.value(QStringLiteral("app"));
            const QJsonValue raw = object.value(valueName);
            // toObject gives an empty object for an element of another type, so the fields can be
            // fetched first and all the checks made together here.
            if (!element.isObject() || !app.isString() || !raw.isString())
                return {};
            Entry entry;
            entry.app = app.toString();
            if (const std::optional<Value> decoded = fromRawText<Value>(raw.toString()))
                entry.*value = *decoded;
            else
                return {};
            // A stored default is valid and merely skipped, whereas an unknown word empties the
            // whole result: "show" in the policy list just adds no entry.
            if (entry.*value != Value {})
                entries.append(entry);
        }
        return entries;
    }

    void save(const QList<Entry>& entries, Settings& settings) const
    {
        QJsonArray array;
        for (const Entry& entry : entries) {
            // Value {} is the case numbered zero; the assertions below stop the build if that is
            // no longer the default.
            if (entry.*value == Value {})
                continue;
            array.append(QJsonObject {{QStringLiteral("app"), entry.app}, {valueName, rawText(entry.*value)}});
        }
        // With no entries left this writes an empty array and does not remove the key.
        settings.setBytes(defaultsKey, QJsonDocument(array).toJson(QJsonDocument::Compact));
    }
};

// The first case of each enumeration is its default.
static_assert(NotificationAppPolicy {} == NotificationAppPolicy::show);
static_assert(NotificationAlertMode {} == NotificationAlertMode::notify);

constexpr AppEntryList<NotificationAppPolicyStore::Entry, NotificationAppPolicy, &NotificationAppPolicyStore::Entry::policy> policies {
    NotificationAppPolicyStore::defaultsKey, QLatin1String("policy")};
constexpr AppEntryList<NotificationAlertStore::Entry, NotificationAlertMode, &NotificationAlertStore::Entry::alert> alerts {
    NotificationAlertStore::defaultsKey, QLatin1String("alert")};

} // namespace

QList<NotificationAppPolicyStore::Entry> NotificationAppPolicyStore::load(const Settings& settings)
{
    return policies.load(settings);
}

void NotificationAppPolicyStore::save(const QList<Entry>& entries, Settings& settings)
{
    policies.save(entries, settings);
}

QList<NotificationAlertStore::Entry> NotificationAlertStore::load(const Settings& settings)
{
    return alerts.load(settings);
}

void NotificationAlertStore::save(const QList<Entry>& entries, Settings& settings)
{
    alerts.save(entries, settings);
}

} // namespace nimbrel
