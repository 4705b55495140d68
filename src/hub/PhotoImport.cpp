#include "hub/PhotoImport.h"

#include "base/Files.h"
#include "protocol/IncomingFileShare.h"
#include "state/ReceivedFilesDestination.h"
#include "transport/DemoFolder.h"

#include <QDir>
#include <QFile>

namespace nimbrel {

namespace {

const QString importFolderName = QStringLiteral("Nimbrel Photos");

struct Target {
    QString folder;
    QStringList taken;
};

std::optional<Target> prepareTarget(const Settings& settings, const QString& dataFolder)
{
    const auto destination = ReceivedFilesDestination::resolve(settings, dataFolder);
    if (!destination)
        return std::nullopt;
    const QString folder = QDir(destination->url.toLocalFile()).filePath(importFolderName);
    QDir().mkpath(folder);
    return Target {folder, QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)};
}

// Copies through a ".part" beside the target, moved into place without
// replacing anything; the name used, or nothing.
std::optional<QString> copyInto(const QString& source, const QString& folder, const QString& name)
{
    const QString target = QDir(folder).filePath(name);
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(source, part))
        return std::nullopt;
    if (!files::renameNoReplace(part, target)) {
        QFile::remove(part);
        return std::nullopt;
    }
    return name;
}

} // namespace

PhotoImport::PhotoImport(HubContext& hub, DeviceFiles& files)
    : hub_(hub)
    , files_(files)
{
}

void PhotoImport::cancel()
{
    const auto& progress = hub_.state.photoImportProgress.peek();
    if (progress && !progress->isFinished)
        hub_.state.photoImportCancelled.set(true);
}

QCoro::Task<std::optional<QUrl>> PhotoImport::demoPhotoFile(QString assetName, QString photoId)
{
    DemoFolder* folder = hub_.demoPhotos;
    if (!folder)
        co_return std::nullopt;
    auto making = hub_.worker.run<std::optional<QString>>([=] { return folder->photoFile(assetName, photoId); });
    const std::optional<QString> file = co_await making;
    co_return file ? std::optional(QUrl::fromLocalFile(*file)) : std::nullopt;
}

QCoro::Task<> PhotoImport::importNewPhotos()
{
    HubState& state = hub_.state;
    const auto& progress = state.photoImportProgress.peek();
    if ((progress && !progress->isFinished) || !state.connectedDevice.peek())
        co_return;
    const QString deviceId = state.connectedDevice.peek()->id;
    const QList<PhotoItem> candidates = state.photoImportMark.peek().itemsToImport(state.photos.peek().items);
    if (candidates.isEmpty())
        co_return;
    const bool needsPhone = std::any_of(candidates.begin(), candidates.end(),
                                        [](const PhotoItem& item) { return !item.localURL; });
    if (needsPhone && !state.isReachable.peek())
        co_return;
    auto running = run(deviceId, candidates);
    co_await running;
}

QCoro::Task<> PhotoImport::run(QString deviceId, QList<PhotoItem> candidates)
{
    HubState& state = hub_.state;
    const quint64 generation = state.pairingGeneration;
    const qint64 total = candidates.size();
    state.photoImportCancelled.set(false);
    state.photoImportProgress.set(PhotoImportProgress {total, 0, 0, std::nullopt, false, false});
    // Until each is copied, the whole selection stays offered, whatever happens to this run.
    state.photoImportMark.set(state.photoImportMark.peek().starting(candidates));
    files_.saveImportMark(state.photoImportMark.peek(), deviceId);

    Settings* settings = &hub_.settings;
    const QString data = hub_.folders.data;
    auto preparing = hub_.worker.run<std::optional<Target>>([settings, data] { return prepareTarget(*settings, data); });
    std::optional<Target> target = co_await preparing;
    if (!isStillThePhone(deviceId, generation))
        co_return;
    if (!target) {
        changeProgress([&](PhotoImportProgress& p) { p.failed = total; });
        finish(std::nullopt);
        co_return;
    }

    for (const PhotoItem& item : candidates) {
        if (state.photoImportCancelled.peek() || !isStillThePhone(deviceId, generation))
            break;
        changeProgress([&](PhotoImportProgress& p) { p.currentFileName = item.fileName; });
        std::optional<QString> source;
        bool scratch = false;
        if (item.localURL) {
            source = item.localURL->toLocalFile();
        } else if (item.demoAssetName) {
            auto making = demoPhotoFile(*item.demoAssetName, item.id);
            const std::optional<QUrl> made = co_await making;
            if (!isStillThePhone(deviceId, generation))
                co_return;
            if (made)
                source = made->toLocalFile();
        } else {
            if (!state.isReachable.peek())
                break;
            auto fetching = hub_.phone.fullResolutionPhoto(item.id);
            const std::optional<QUrl> fetched = co_await fetching;
            if (fetched) {
                source = fetched->toLocalFile();
                scratch = true;
            }
            if (!isStillThePhone(deviceId, generation)) {
                if (scratch) {
                    const QString path = *source;
                    auto removing = hub_.worker.run<bool>([path] { return QFile::remove(path); });
                }
                co_return;
            }
        }
        if (!source) {
            changeProgress([](PhotoImportProgress& p) { ++p.failed; });
            if (!item.localURL && !state.isReachable.peek())
                break;
            continue;
        }
        const QString name = IncomingFileShare::uniqueFileName(IncomingFileShare::safeFileName(item.fileName), target->taken);
        const QString from = *source;
        const QString folder = target->folder;
        auto copying = hub_.worker.run<std::optional<QString>>([=] {
            auto copied = QFile::exists(from) ? copyInto(from, folder, name) : std::nullopt;
            if (scratch)
                QFile::remove(from);
            return copied;
        });
        const std::optional<QString> copied = co_await copying;
        if (!isStillThePhone(deviceId, generation))
            co_return;
        if (!copied) {
            changeProgress([](PhotoImportProgress& p) { ++p.failed; });
            continue;
        }
        target->taken.append(*copied);
        changeProgress([](PhotoImportProgress& p) { ++p.imported; });
        state.photoImportMark.set(state.photoImportMark.peek().recording(item));
        files_.saveImportMark(state.photoImportMark.peek(), deviceId);
    }
    finish(target->folder);
}

bool PhotoImport::isStillThePhone(const QString& deviceId, quint64 generation) const
{
    const auto& device = hub_.state.connectedDevice.peek();
    return generation == hub_.state.pairingGeneration && device && device->id == deviceId;
}

template <typename Change>
void PhotoImport::changeProgress(Change change)
{
    if (hub_.state.photoImportProgress.peek())
        hub_.state.photoImportProgress.modify([&](auto& progress) { change(*progress); });
}

void PhotoImport::finish(const std::optional<QString>& folder)
{
    HubState& state = hub_.state;
    const bool cancelled = state.photoImportCancelled.peek();
    changeProgress([&](PhotoImportProgress& p) {
        p.wasCancelled = cancelled;
        p.isFinished = true;
    });
    const auto& progress = state.photoImportProgress.peek();
    if (!progress)
        return; // the phone went away and took the import with it
    if (folder)
        state.lastImportFolder.set(folder);
    state.lastPhotoImportSignal.set(PhotoImportSignal {nextToken(state.lastPhotoImportSignal.peek()),
                                                           progress->imported, progress->failed, progress->wasCancelled});
}

} // namespace nimbrel
