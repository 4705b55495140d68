#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace nimbrel {

class Settings;
class Worker;
struct Pickers;

// True once the main window's question where received files go was answered.
inline const QString receivedFolderPromptDismissedKey = QStringLiteral("receivedFilesFolderPromptDismissed");

// Where received files may go: absolute, a folder, and writable by us.
bool isUsableReceivedFolder(const QString& path);

// The user's choice of a folder for received files, starting in Downloads.
struct ReceivedFolderChoice {
    enum class Outcome { cancelled, unusable, chosen };
    Outcome outcome = Outcome::cancelled;
    QString path; // absolute, when chosen
};

// Asks for a folder and checks it on the worker; the caller stores it.
QCoro::Task<ReceivedFolderChoice> chooseReceivedFolder(Pickers& pickers, Worker& worker);

// Keeps the chosen folder, and the main window's own question is not asked again.
void storeReceivedFolder(Settings& settings, const QString& path);

} // namespace nimbrel
