#pragma once

#include "model/KnownSenderLog.h"

#include <QString>

#include <optional>

// The per-phone files of the threads this computer has texted.
namespace nimbrel::KnownSendersFile {

// "KnownSenders" in the app's data folder, made when missing. Resolved once
// at start-up; without it the logs live in memory only.
std::optional<QString> directory(const QString& dataFolder);

void save(const KnownSenderLog& log, const QString& deviceId, const std::optional<QString>& folder);

// Nothing when the file is missing or unreadable: the hub then starts a fresh log.
std::optional<KnownSenderLog> load(const QString& deviceId, const std::optional<QString>& folder);

} // namespace nimbrel::KnownSendersFile
