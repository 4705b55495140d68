/*
 * Builds the Files list and carries out what its rows ask for, reading transfers from the hub's
 * observable state and sending changes back through the hub. Rows are keyed by transfer id: a
 * change to the list renews the keys, and makeRow looks up the transfer behind an id. The focused
 * id drives both the selected id and the scroll position, while the Quick Look URL feeds the
 * presenter. Sending by button or by drop is held to the same canSendFiles test. Received files
 * are marked seen when the list changes, when the pane is shown and when its window comes back,
 * provided the pane is on screen.
 */
#include "ui/files/FilesPane.h"

#include "base/Worker.h"
#include "hub/ConnectionService.h"
#include "ui/common/ChooseFilesToSend.h"
#include "ui/common/ExistingFile.h"
#include "ui/common/LinkStatusBadge.h"
#include "ui/common/PaneParts.h"
#include "ui/common/QuickLookPresenter.h"
#include "ui/common/SaveCopyFlow.h"
#include "ui/common/ShellRequests.h"
#include "ui/files/FileDrops.h"
#include "ui/files/FileRow.h"
#include "ui/kit/AlertCard.h"
#include "ui/kit/ConsoleBlocks.h"
#include "ui/kit/ConsolePane.h"
#include "ui/kit/Hairline.h"
#include "ui/kit/StatusColors.h"
#include "ui/kit/Theme.h"

#include <QDragEnterEvent>
#include <QMenu>
#include <QMimeData>
#include <QVBoxLayout>

namespace nimbrel {

namespace {

using namespace layout;

// The result points into the caller's list, so it holds only as long as that list lives unchanged;
// makeRow copies the transfer for this reason. An id that has left the list gives null.
const FileTransfer* findTransfer(const QList<FileTransfer>& transfers, const QString& id)
{
    for (const FileTransfer& transfer : transfers) {
        if (transfer.id == id)
            return &transfer;
    }
    return nullptr;
}

// The pane may be destroyed while the command runs, so it comes as a QPointer and is tested again
// after the wait. The id and the neighbour are taken by value because the coroutine outlives its
// caller's locals. Focus moves only once the command has finished, and stays put when there is no
// neighbour. The hub is a plain reference and must outlive the wait.
QCoro::Task<> removeThenFocus(QPointer<FilesPane> pane, ConnectionService& hub, QString id,
                              std::optional<QString> neighbour)
{
    auto removing = hub.phone().command(device_command::RemoveFileRowLocally {id});
    co_await removing;
    if (pane && neighbour)
        pane->focusedRowId().set(*neighbour);
}

} // namespace

FilesPane::FilesPane(const PaneContext& context, bool hasDevice, QWidget* parent)
    : QWidget(parent)
    , context_(context)
{
    setAccessibleName(tr("Files"));
    // The presenter is handed quickLookUrl_ itself, so preview() only has to set that value.
    presenter_ = new QuickLookPresenter(context_.theme, context_.shell, this, quickLookUrl_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(build(hasDevice));
    // Drops need a paired device to go to, and a static render takes none.
    setAcceptDrops(hasDevice && !context_.staticRender);
    // The focused id is read before Untracked begins, so that focus alone re-runs this, not the
    // values touched below. When focus is cleared the selection stays on the last row. list_ is
    // null while build() has made no list, as in a pane without a device.
    bind(this, [this] {
        const std::optional<QString> id = focusedRowId_.get();
        Untracked untracked;
        if (!id || !list_)
            return;
        selectedId_.set(*id);
        list_->centreOnKey(*id);
    });
    if (hasDevice) {
        // The read of files is there for the dependency alone and its value is dropped:
        // markReceivedFilesSeen() peeks at the list, so without this read a new arrival would not
        // run it.
        bind(this, [this] {
            (void)context_.hub.state().files.get();
            Untracked untracked;
            markReceivedFilesSeen();
        });
    }
}

FilesPane::~FilesPane() = default;

// Needs a reachable phone and no send under way: no progress at all counts as free, and so does a
// finished one. The values are read with get(), so the buttons' enabled bindings follow them.
bool FilesPane::canSendFiles() const
{
    const HubState& state = context_.hub.state();
    const auto& progress = state.fileShareProgress.get();
    return state.isReachable.get() && (!progress || progress->isFinished);
}

// With rows a, b, c, removing b gives c and removing c gives b. Call it with the list as it was
// before the removal, since an id no longer in it gives none.
std::optional<QString> FilesPane::neighbourRowId(const QString& id, const QList<FileTransfer>& transfers)
{
    for (qsizetype at = 0; at < transfers.size(); ++at) {
        if (transfers[at].id != id)
            continue;
        if (at + 1 < transfers.size())
            return transfers[at + 1].id;
        if (at > 0)
            return transfers[at - 1].id;
        return std::nullopt;
    }
    return std::nullopt;
}

// The lambdas made here keep references to the hub, its state and the theme, so these must outlive
// the widgets. Without a device only the header and a hint are built, and list_ stays null.
QWidget* FilesPane::build(bool hasDevice)
{
    Theme& theme = context_.theme;
    ConnectionService& hub = context_.hub;
    const HubState& state = hub.state();
    const QString title = QStringLiteral("Files");
    std::vector<Item> trailing;
    if (hasDevice)
        trailing.push_back(textButton(tr("Clear List"), ColourRole::secondary,
                                      [&hub] { panes::sendCommand(hub, device_command::ClearFileRowsLocally {}); })
                               .tooltip(tr("Remove all rows from the Files list (files on disk are kept)"))
                               .visible([&state] { return !state.files.get().isEmpty(); }));
    if (!hasDevice)
        return buildWidget(theme, pane(paneHeader(title, std::move(trailing)),
                                       panes::noDeviceState(context_, QStringLiteral("folder"),
                                                            tr("Pair an Android phone to transfer files here."))));

    // Unlike canSendFiles(), this ignores the link: the spinner turns as long as a send has
    // progress that isn't finished.
    const auto isRunning = [&state] {
        const auto& progress = state.fileShareProgress.get();
        return progress && !progress->isFinished;
    };
    // The line is built anew from a copy of the progress, which is why the fraction below can be
    // captured as a fixed number.
    Item progressLine = remade<std::optional<FileShareProgress>>(
        [&state] { return state.fileShareProgress.get(); },
        [&theme](const std::optional<FileShareProgress>& progress) -> Item {
            if (!progress)
                return gap(0);
            if (!progress->isFinished) {
                // Failed files count as dealt with, so the bar still reaches its end: 6 completed
                // and 2 failed out of 10 give 0.8. A total below 1 gives 0 and avoids a division
                // by zero.
                const double fraction = progress->total < 1
                    ? 0.0
                    : double(progress->completed + progress->failed) / double(progress->total);
                return column({.spacing = 3},
                              progressBar(tr("Sending files"), [fraction] { return std::optional(fraction); },
                                          ControlSize::small),
                              text(progress->statusText(), {9, QFont::Normal}, ColourRole::secondary));
            }
            // A finished send is a warning if any file failed or if there was nothing to send: 9
            // completed and 1 failed show orange, 10 completed show green.
            const bool warn = progress->total == 0 || progress->failed > 0;
            // The colour is a function, not a value, so that it asks the theme for light or dark
            // each time it is called.
            const auto colour = [&theme, warn] {
                return warn ? status_colors::orange(theme.isDark()) : status_colors::green(theme.isDark());
            };
            return panes::note(warn ? QStringLiteral("exclamationmark.triangle.fill")
                                    : QStringLiteral("checkmark.circle.fill"),
                               progress->statusText(), 9, ColourRole::secondary, colour);
        });

    // The click handler is made before the button exists, so both lambdas share this holder and
    // modify() fills it in. The QPointer inside turns null if the button is destroyed, which
    // offerFolderSend() checks for.
    auto arrow = std::make_shared<QPointer<IconButton>>();
    Item actionRow = row({.spacing = 8, .align = Qt::AlignVCenter},
        borderedButton({.title = tr("Send Files…"), .symbol = QStringLiteral("arrow.up.doc")},
                       [this] { chooseFilesToSend(context_.hub, context_.pickers, SendPick::files); })
            .tooltip(tr("Send files or a folder from this computer to your phone"))
            .enabled([this] { return canSendFiles(); }),
        iconButton({.symbol = QStringLiteral("chevron.down"), .points = 9, .box = {18, 22}}, tr("More ways to send"),
                   [this, arrow] { offerFolderSend(*arrow); })
            .enabled([this] { return canSendFiles(); })
            .modify([arrow](IconButton* button) { *arrow = button; }),
        shownWhile(isRunning, spinner(tr("Sending"), 12, 1.5)),
        spacer(),
        widget<LinkStatusBadge>([&hub, &state](Theme& theme) {
            return new LinkStatusBadge(theme, hub.clock(),
                                       {.state = [&hub] { return hub.linkState(); },
                                        .lastHeardAt = [&state] { return state.lastHeardAt.get(); }});
        }));

    // into() stores the list in list_, which the focus binding in the constructor uses to scroll.
    Item rows = keyedList({.make = [this](const QString& id) { return makeRow(id); }})
                    .into(list_)
                    .modify([&state](KeyedList* list) {
                        // The keys follow the order of the hub's list, so the rows appear in that
                        // order too. Only ids are passed on; makeRow() finds the rest.
                        bind(list, [list, &state] {
                            QList<QString> keys;
                            for (const FileTransfer& transfer : state.files.get())
                                keys.append(transfer.id);
                            list->setKeys(keys);
                        });
                    })
                    .visible([&state] { return !state.files.get().isEmpty(); })
                    .stretch(1);
    // The rows and the empty state test opposite conditions on the same list, so one of them shows
    // at a time and takes the spare height.
    Item content = column({},
        column({.spacing = 6, .horizontal = 12, .vertical = 10}, std::move(progressLine), std::move(actionRow)),
        widget<Hairline>([](Theme& theme) { return new Hairline(theme); }),
        std::move(rows),
        shownWhile([&state] { return state.files.get().isEmpty(); },
                   emptyState({.symbol = QStringLiteral("tray.and.arrow.down"),
                               .title = tr("No Files Yet"),
                               .message = tr("Files you share to this computer from the phone will appear here.")}))
            .stretch(1));
    return buildWidget(theme, pane(paneHeader(title, std::move(trailing)), std::move(content)));
}

void FilesPane::offerFolderSend(QWidget* button)
{
    if (!button)
        return;
    // popup() returns at once, so the menu has to live on the heap after this method ends. It
    // deletes itself on closing, or goes with the button that is its parent.
    auto* menu = new QMenu(button);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* folder = menu->addAction(tr("Send a Folder…"));
    connect(folder, &QAction::triggered, this,
            [this] { chooseFilesToSend(context_.hub, context_.pickers, SendPick::folder); });
    // The point is the button's lower left corner, so the menu opens just beneath it.
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

// Reads the state with peek(), so making a row adds no dependency on the file list. An id that is
// no longer in the list still gets a widget, an empty one, since the list expects one for each
// key.
QWidget* FilesPane::makeRow(const QString& id)
{
    const HubState& state = context_.hub.state();
    const FileTransfer* found = findTransfer(state.files.peek(), id);
    if (!found)
        return new QWidget;
    // Copied because found points into the hub's list, which may change while the row and its
    // actions live on.
    const FileTransfer transfer = *found;
    // last() needs a list that isn't empty, which the successful lookup above has shown.
    const bool isLast = state.files.peek().last().id == id;
    FileRow::Actions actions {
        .select = [this, id] { selectedId_.set(id); },
        .preview = [this, transfer] { preview(transfer); },
        .saveCopy = [this, transfer] { saveCopy(transfer); },
        .reveal = [this, transfer] { context_.shell.revealFiles({*transfer.localURL}); },
        .removeRow = [this, transfer] { removeRow(transfer); },
        .deleteFile = [this, transfer] { askToDelete(transfer); },
    };
    auto* row = new FileRow(context_.theme, context_.hub.clock(), transfer, std::move(actions),
                            [this, id] { return selectedId_.get() == id; }, &focusedRowId_);
    if (isLast)
        return row;
    // A row with a divider sits in a holder, and the holder is what the list receives. The focus
    // proxy passes focus given to the holder on to the row, so both shapes of row take focus
    // alike.
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(row);
    column->addWidget(new RowDivider(context_.theme));
    holder->setFocusProxy(row);
    return holder;
}

// A transfer without a local file does nothing here. Otherwise the file is looked for first, since
// it may have been moved or deleted since it arrived; the URL is set only if it is there, and the
// alert comes up if not.
void FilesPane::preview(const FileTransfer& transfer)
{
    if (!transfer.localURL)
        return;
    whenFileExists(this, transfer.localURL->toLocalFile(),
                   [this](const QString& path) { quickLookUrl_.set(QUrl::fromLocalFile(path)); },
                   [this, transfer] { showFileGone(transfer); });
}

// A missing source ends in the same alert as a failed preview, through sourceGone.
void FilesPane::saveCopy(const FileTransfer& transfer)
{
    if (!transfer.localURL)
        return;
    SaveCopyFlow {context_.theme, context_.pickers, context_.worker, context_.shell}.run(
        this, {.source = *transfer.localURL,
               .suggestedName = transfer.fileName,
               .failureTitle = tr("Couldn't save the file"),
               .sourceGone = [this, transfer] { showFileGone(transfer); }});
}

// The neighbour is looked up while the row is still in the list, and only if that row holds the
// focus: removing a row from its menu must not pull focus away from another. The command then runs
// on without holding up this call.
void FilesPane::removeRow(const FileTransfer& transfer)
{
    std::optional<QString> neighbour;
    if (focusedRowId_.peek() == transfer.id)
        neighbour = neighbourRowId(transfer.id, context_.hub.state().files.peek());
    removeThenFocus(this, context_.hub, transfer.id, neighbour);
}

void FilesPane::askToDelete(const FileTransfer& transfer)
{
    ConnectionService& hub = context_.hub;
    presentAlert(context_.theme, this,
                 {.title = tr("Delete “%1” from this computer?").arg(transfer.fileName),
                  .message = tr("This permanently deletes the file from this computer, not just from this list, and can't be "
                                "undone.  It's removed from where Nimbrel saved it: the folder you chose for received "
                                "files, or inside Nimbrel if you haven't chosen one.  To keep the file and only clear "
                                "the row, use Remove from List."),
                  .buttons = {{.title = tr("Delete File"), .role = Alert::Button::Role::destructive,
                               .action = [this, &hub, transfer] {
                                   // Worked out when the button is pressed, not when the alert
                                   // opens, because the list and the focus may change while the
                                   // alert is up. It must also come before the removal, after
                                   // which the id may be gone from the list. Unlike removeRow(),
                                   // focus moves as soon as the hub's call returns.
                                   std::optional<QString> neighbour;
                                   if (focusedRowId_.peek() == transfer.id)
                                       neighbour = neighbourRowId(transfer.id, hub.state().files.peek());
                                   hub.removeReceivedFile(transfer);
                                   if (neighbour)
                                       focusedRowId_.set(*neighbour);
                               }},
                              {.title = tr("Cancel"), .role = Alert::Button::Role::cancel}}});
}

// Both preview() and saveCopy() end here when the file is missing. Removing the row goes through
// removeRow(), so focus passes to a neighbour as usual.
void FilesPane::showFileGone(const FileTransfer& transfer)
{
    presentAlert(context_.theme, this,
                 {.title = tr("This file is no longer on disk"),
                  .message = tr("“%1” may have been moved or deleted outside Nimbrel.").arg(transfer.fileName),
                  .buttons = {{.title = tr("Remove from List"), .action = [this, transfer] { removeRow(transfer); }},
                              {.title = tr("Cancel"), .role = Alert::Button::Role::cancel}}});
}

// Qt still reports widgets of a minimized window as visible, so that state needs its own test.
bool FilesPane::isOnScreen() const
{
    const QWidget* top = window();
    return isVisible() && top->isVisible() && !top->isMinimized();
}

// Hands over the ids of all received rows each time, not just the new ones; files sent to the
// phone are left out. While the pane is off screen nothing is marked, and showEvent() or
// eventFilter() catches up later.
void FilesPane::markReceivedFilesSeen()
{
    if (!isOnScreen())
        return;
    QSet<QString> seen;
    for (const FileTransfer& transfer : context_.hub.state().files.peek()) {
        if (transfer.direction == TransferDirection::fromPhone)
            seen.insert(transfer.id);
    }
    context_.hub.markFilesSeen(seen);
}

void FilesPane::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The pane may have been moved into another window since it was last shown. The filter moves
    // along, so that only the present window is watched.
    if (watchedWindow_ != window()) {
        if (watchedWindow_)
            watchedWindow_->removeEventFilter(this);
        watchedWindow_ = window();
        watchedWindow_->installEventFilter(this);
    }
    markReceivedFilesSeen();
}

// The filter runs before the window handles the event itself, so the check is queued until that is
// done. The event is passed on, not swallowed.
bool FilesPane::eventFilter(QObject* watched, QEvent* event)
{
    // Coming back on screen counts what arrived while the window was away.
    if (watched == watchedWindow_ && (event->type() == QEvent::Show || event->type() == QEvent::WindowStateChange))
        QMetaObject::invokeMethod(this, [this] { markReceivedFilesSeen(); }, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

bool FilesPane::acceptsDrop(const QDropEvent& event) const
{
    return canSendFiles() && droppedLocalFiles(*event.mimeData()).has_value();
}

void FilesPane::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptsDrop(*event))
        event->acceptProposedAction();
    else
        event->ignore();
}

// Tested again on each move, because a send may start or the link may drop in the middle of a
// drag.
void FilesPane::dragMoveEvent(QDragMoveEvent* event)
{
    if (acceptsDrop(*event))
        event->acceptProposedAction();
    else
        event->ignore();
}

// Checks again rather than relying on the drag events, since it can also be called directly. False
// means that nothing was sent.
bool FilesPane::handleDrop(const QMimeData& data)
{
    const std::optional<QList<QUrl>> files = droppedLocalFiles(data);
    if (!files || !canSendFiles())
        return false;
    context_.hub.sendFiles(*files);
    return true;
}

// The drop is accepted only if the files went to the hub, so the drag's source learns whether it
// was taken.
void FilesPane::dropEvent(QDropEvent* event)
{
    if (handleDrop(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

} // namespace nimbrel
