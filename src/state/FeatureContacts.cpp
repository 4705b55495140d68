#include "state/DeviceFeatureState.h"

#include "state/VCardParser.h"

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
    // Against the stamps of the contacts actually held, not of cards still awaited.
    QHash<QString, qint64> held;
    for (auto it = contactsByUid.cbegin(); it != contactsByUid.cend(); ++it)
        held.insert(it.key(), it->timestamp);
    const ContactUIDTimestamp::Changes changes = ContactUIDTimestamp::changes(entries, held);
    for (const QString& uid : changes.removed)
        contactsByUid.remove(uid);

    contactTimestamps.clear();
    for (const ContactUIDTimestamp& entry : entries)
        contactTimestamps.insert(entry.uid, entry.timestamp);
    return ContactListDiff {changes.toFetch, !changes.removed.isEmpty()};
}

std::optional<ContactDirectory> DeviceFeatureState::applyVCards(const QStringList& uids,
                                                                const QHash<QString, QString>& cards)
{
    bool changed = false;
    for (const QString& uid : uids) {
        const auto card = cards.constFind(uid);
        if (card == cards.constEnd())
            continue;
        const ParsedVCard parsed = parseVCard(*card);
        Contact contact {uid, 0, parsed.name, parsed.numbers, parsed.photo};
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
