/*
 * Stores one phone's contacts as compact JSON and reads them back, leaving the choice and handling
 * of the file to the per-device helpers. The folder is passed on as an optional, so a failed
 * lookup can be handed straight to the other functions.
 */
#include "state/ContactDirectoryFile.h"

#include "state/AppFolders.h"
#include "state/PerDeviceFile.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace nimbrel::ContactDirectoryFile {

std::optional<QString> directory(const QString& dataFolder)
{
    return ensureAppFolder(dataFolder, QStringLiteral("Contacts"));
}

void save(const QList<Contact>& contacts, const QString& deviceId, const std::optional<QString>& folder)
{
    QJsonArray array;
    for (const Contact& contact : contacts)
        array.append(contact.toJson());
    // An empty list is written as "[]", which loads as the same empty list that a failure gives;
    // callers cannot tell the two apart.
    perDeviceFile::write(folder, deviceId, QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QList<Contact> load(const QString& deviceId, const std::optional<QString>& folder)
{
    const auto content = perDeviceFile::read(folder, deviceId);
    if (!content)
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(*content);
    if (!document.isArray())
        return {};
    QList<Contact> contacts;
    for (const QJsonValue& element : document.array()) {
        auto contact = Contact::fromJson(element);
        // Drops the contacts already read too, so a partial list is never taken for the whole.
        if (!contact)
            return {};
        contacts.append(std::move(*contact));
    }
    return contacts;
}

void removeFile(const QString& deviceId, const std::optional<QString>& folder)
{
    perDeviceFile::remove(folder, deviceId);
}

} // namespace nimbrel::ContactDirectoryFile
