#pragma once

#include "state/AppFolders.h"

#include "base/Settings.h"

#include <QString>
#include <QUrl>

#include <optional>

// Where files from the phone go: the folder the user chose, else the app's
// own "Downloads" folder.
namespace nimbrel::ReceivedFilesDestination {

// The chosen folder's path, written by the folder choosers.
inline const QString folderPathKey = QStringLiteral("receivedFilesFolderPath");

enum class Kind { userSelected, container };

struct Resolved {
    QUrl url; // the folder to write into
    Kind kind = Kind::container;

    friend bool operator==(const Resolved&, const Resolved&) = default;
};

// "Downloads" in the app's data folder, made when missing.
std::optional<QString> containerFolder(const QString& dataFolder);

// The chosen folder while it exists as a folder; else the container folder,
// leaving the setting as it is.
std::optional<Resolved> resolve(const Settings& settings, const QString& dataFolder);

// Deletes a received file (or folder) and answers whether it is gone; one
// already gone counts. Only what lies inside the received-files folder or the
// app's own folders, once links are resolved, is deleted: anything else is
// refused and answers false.
bool removeFile(const QUrl& file, const Settings& settings, const AppFolders& folders);

// The chosen folder's path for showing, when one is stored.
std::optional<QString> displayPath(const Settings& settings);

} // namespace nimbrel::ReceivedFilesDestination
