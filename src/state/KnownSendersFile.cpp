#include "state/KnownSendersFile.h"

#include "state/AppFolders.h"
#include "state/PerDeviceFile.h"

namespace nimbrel::KnownSendersFile {

std::optional<QString> directory(const QString& dataFolder)
{
    return ensureAppFolder(dataFolder, QStringLiteral("KnownSenders"));
}

void save(const KnownSenderLog& log, const QString& deviceId, const std::optional<QString>& folder)
{
    perDeviceFile::write(folder, deviceId, log.toJson());
}

std::optional<KnownSenderLog> load(const QString& deviceId, const std::optional<QString>& folder)
{
    const auto content = perDeviceFile::read(folder, deviceId);
    return content ? KnownSenderLog::fromJson(*content) : std::nullopt;
}

} // namespace nimbrel::KnownSendersFile
