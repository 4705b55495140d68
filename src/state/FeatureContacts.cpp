#include "state/DeviceFeatureState.h"

#include <algorithm>

namespace nimbrel {

void DeviceFeatureState::loadContacts(const QList<Contact>& contacts)
{
    contactsByUid.clear();
    contactTimestamps.clear();
    for (const Contact& contact : contacts)
        contactsByUid.insert(contact.uid, contact); // a later repeat of a uid stands
    for (const Contact& contact : std::as_const(contactsByUid))
        contactTimestamps.insert(contact.uid, contact.timestamp);
}

DeviceFeatureState::ContactListDiff DeviceFeatureState::diffContactTimestamps(const QList<ContactUIDTimestamp>& entries)
{
    QHash<QString, qint64> listed;
    for (const ContactUIDTimestamp& entry : entries)
        listed.insert(entry.uid, entry.timestamp);

    // Against the stamps of the contacts actually held, not of cards still awaited.
    ContactListDiff diff;
    for (const ContactUIDTimestamp& entry : entries) {
        const auto held = contactsByUid.constFind(entry.uid);
        if (held == contactsByUid.constEnd() || held->timestamp != entry.timestamp)
            diff.toFetch.append(entry.uid);
    }
    for (auto it = contactsByUid.begin(); it != contactsByUid.end();) {
        if (listed.contains(it.key())) {
            ++it;
        } else {
            it = contactsByUid.erase(it);
            diff.removedAny = true;
        }
    }
    contactTimestamps = std::move(listed);
    return diff;
}

std::optional<ContactDirectory> DeviceFeatureState::applyVCards(const QStringList& uids,
                                                                const QHash<QString, QString>& cards,
                                                                const VCardReader& read)
{
    bool changed = false;
    for (const QString& uid : uids) {
        const auto card = cards.constFind(uid);
        if (card == cards.constEnd())
            continue;
        Contact contact = read(*card);
        contact.uid = uid;
        // A card never stamps a contact with anything but the phone's latest listed stamp.
        const auto held = contactsByUid.constFind(uid);
        contact.timestamp = contactTimestamps.value(uid, held != contactsByUid.constEnd() ? held->timestamp : 0);
        if (held != contactsByUid.constEnd() && *held == contact)
            continue;
        contactsByUid.insert(uid, std::move(contact));
        changed = true;
    }
    if (!changed)
        return std::nullopt;
    return contactDirectory();
}

QList<Contact> DeviceFeatureState::contactsInUidOrder() const
{
    QStringList uids = contactsByUid.keys();
    std::sort(uids.begin(), uids.end());
    QList<Contact> contacts;
    contacts.reserve(uids.size());
    for (const QString& uid : std::as_const(uids))
        contacts.append(contactsByUid.value(uid));
    return contacts;
}

ContactDirectory DeviceFeatureState::contactDirectory() const
{
    return ContactDirectory {contactsInUidOrder()};
}

} // namespace nimbrel
