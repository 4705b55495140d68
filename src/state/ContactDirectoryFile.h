#pragma once

#include "model/Contact.h"

#include <QList>
#include <QString>

#include <optional>

// The per-phone files of the phone's contacts: a bare JSON array of contacts,
// in no meaningful order (a directory built from it sorts them).
namespace nimbrel::ContactDirectoryFile {

// "Contacts" in the app's data folder, made when missing.
std::optional<QString> directory(const QString& dataFolder);

void save(const QList<Contact>& contacts, const QString& deviceId, const std::optional<QString>& folder);

// Empty when anything fails: no file, not JSON, or any one contact unreadable.
QList<Contact> load(const QString& deviceId, const std::optional<QString>& folder);

// When the phone is forgotten; a missing file is fine.
void removeFile(const QString& deviceId, const std::optional<QString>& folder);

} // namespace nimbrel::ContactDirectoryFile
