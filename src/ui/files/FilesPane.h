#pragma once

#include "base/Observation.h"
#include "model/FileTransfer.h"
#include "ui/common/PaneContext.h"

#include <QUrl>
#include <QWidget>

#include <optional>

class QDropEvent;
class QMimeData;

namespace nimbrel {

class KeyedList;
class QuickLookPresenter;
struct SaveCopyFlow;

// The Files section: the files the phone shared here and the files sent to
// it, newest first, to preview, save, reveal, remove from the list or
// delete; files and folders go to the phone by the picker or by a drop.
// While the window shows it, every received row counts as seen.
class FilesPane : public QWidget {
    Q_OBJECT
public:
    FilesPane(const PaneContext& context, bool hasDevice, QWidget* parent = nullptr);
    ~FilesPane() override;

    bool canSendFiles() const;
    // Sends what a drop carries when it is local files and a send can start now.
    bool handleDrop(const QMimeData& data);
    // The id of the row after `id`, else before it; none for the only row.
    static std::optional<QString> neighbourRowId(const QString& id, const QList<FileTransfer>& transfers);

    KeyedList* list() const { return list_; }
    Observable<std::optional<QString>>& focusedRowId() { return focusedRowId_; }
    const Observable<std::optional<QString>>& selectedId() const { return selectedId_; }
    const Observable<std::optional<QUrl>>& quickLookUrl() const { return quickLookUrl_; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* build(bool hasDevice);
    QWidget* makeRow(const QString& id);
    void offerFolderSend(QWidget* button);
    bool acceptsDrop(const QDropEvent& event) const;

    void preview(const FileTransfer& transfer);
    void saveCopy(const FileTransfer& transfer);
    void removeRow(const FileTransfer& transfer);
    void askToDelete(const FileTransfer& transfer);
    void showFileGone(const FileTransfer& transfer);
    void markReceivedFilesSeen();
    bool isOnScreen() const;

    PaneContext context_;
    Observable<std::optional<QString>> selectedId_;
    Observable<std::optional<QString>> focusedRowId_;
    Observable<std::optional<QUrl>> quickLookUrl_;
    QuickLookPresenter* presenter_ = nullptr;
    KeyedList* list_ = nullptr;
    QObject* watchedWindow_ = nullptr;
};

} // namespace nimbrel
