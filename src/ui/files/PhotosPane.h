#pragma once

#include "base/Observation.h"
#include "model/PhotoItem.h"
#include "model/PhotoLibrary.h"
#include "ui/common/PaneContext.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <optional>

namespace nimbrel {

class KeyedList;
class PhotoThumbnail;
class QuickLookPresenter;

// The Photos section: the phone's photos and videos by day in one grid that
// makes only the cells in sight, to preview, save a copy of or drag out, and
// an import of what is new, asked first when it is large, with its progress,
// Stop and Show in Folder. Thumbnails are asked for the cells in sight
// first, as the phone has room for them; cells scrolled away are forgotten.
class PhotosPane : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 askAboveCount = 50;
    static constexpr qint64 askAboveBytes = 1ll << 30;

    PhotosPane(const PaneContext& context, bool hasDevice, QWidget* parent = nullptr);
    ~PhotosPane() override;

    KeyedList* grid() const { return grid_; }
    PhotoThumbnail* cell(const QString& photoId) const;
    const Observable<std::optional<QUrl>>& quickLookUrl() const { return quickLookUrl_; }
    Observable<std::optional<QString>>& focusedPhotoId() { return focusedPhotoId_; }

    void openPhoto(const QString& photoId);
    void savePhoto(const QString& photoId);
    void startImport();

    static QString importHelp(bool running, bool enabled, qint64 count, bool isFirstImport);
    static QString importConfirmationTitle(qint64 count, qint64 bytes);
    static QString importConfirmationMessage(qint64 bytes);
    static QString importButtonTitle(qint64 count);
    static QString itemCountText(qint64 count);

private:
    QWidget* build(bool hasDevice);
    QWidget* makeKey(const QString& key);
    std::optional<PhotoItem> itemOf(const QString& photoId) const;
    void resumePending();
    void withFile(const PhotoItem& item, std::function<void(const QString&)> use, std::function<void()> fetch);
    void showQuickLook(const QString& path);
    void saveFrom(const QString& path, const QString& suggestedName);
    void dragOut(const QString& photoId);
    // Thumbnails: cells in sight first, within the phone's room.
    void wantThumbnail(const PhotoItem& item, QObject* cell);
    void feedThumbnails();

    PaneContext context_;
    Observable<std::optional<QUrl>> quickLookUrl_;
    Observable<std::optional<QString>> focusedPhotoId_;
    std::optional<QString> pendingOpenId_;
    std::optional<QString> pendingSaveId_;
    QuickLookPresenter* presenter_ = nullptr;
    KeyedList* grid_ = nullptr;
    QHash<QString, QPointer<PhotoThumbnail>> cells_;
    QHash<QString, qsizetype> indexOf_; // photo id to its place in the library, as last listed
    QList<std::pair<QString, QPointer<QObject>>> wanted_; // in the order the cells came
};

} // namespace nimbrel
