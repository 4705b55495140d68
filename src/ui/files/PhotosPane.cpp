/*
 * Builds the photo grid with its header and import banner, and carries out what a cell asks for:
 * preview, save a copy, drag out. The hub's photo library drives it: PhotoGridMemo turns the items
 * into day and photo keys, the keyed list makes a widget per key through makeKey, and itemOf leads
 * from an id back to its item. Opening and saving go through withFile, which uses a file at hand
 * or has the hub fetch one; a pending id then waits until the library carries the file's URL. The
 * coroutines hold a QPointer to the object they answer and test it after waiting.
 */
#include "ui/files/PhotosPane.h"

#include "base/Files.h"
#include "base/Worker.h"
#include "hub/ConnectionService.h"
#include "model/PhotoDayGroup.h"
#include "model/PhotoImportSummary.h"
#include "ui/common/ExistingFile.h"
#include "ui/common/PaneParts.h"
#include "ui/common/QuickLookPresenter.h"
#include "ui/common/SaveCopyFlow.h"
#include "ui/common/ShellRequests.h"
#include "ui/files/PhotoDragFile.h"
#include "ui/files/PhotoThumbnail.h"
#include "ui/kit/AlertCard.h"
#include "ui/kit/ConsoleBlocks.h"
#include "ui/kit/ConsolePane.h"
#include "ui/kit/StatusColors.h"
#include "ui/kit/Theme.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QVBoxLayout>

namespace nimbrel {

namespace {

using namespace layout;

// The prefix tells the two kinds of row apart: a heading key holds a day and its label, a photo
// key the photo's id.
const QString dayPrefix = QStringLiteral("day:");
const QString photoPrefix = QStringLiteral("p:");

// Which of the content's states shows.
enum class Shown { noDevice, loading, unavailable, empty, grid };

// The order of the tests matters: a missing device wins over the library's status, and items
// already held do not show while the status is loading or unavailable.
Shown shownFor(bool hasDevice, const PhotoLibrary& library)
{
    if (!hasDevice)
        return Shown::noDevice;
    if (std::holds_alternative<photo_library_status::Loading>(library.status))
        return Shown::loading;
    if (std::holds_alternative<photo_library_status::Unavailable>(library.status))
        return Shown::unavailable;
    return library.items.isEmpty() ? Shown::empty : Shown::grid;
}

// Counts in steps of 1000 with one decimal, in the default locale: 1500000 bytes reads "1.5 MB" in
// English.
QString siSize(qint64 bytes)
{
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

// The grid's keys, where each photo stands in the library and the import's
// figures, kept with the hub for the last library shown: coming back to the
// section with the same listing on the same day makes nothing afresh.
class PhotoGridMemo : public QObject {
public:
    using QObject::QObject;

    // Finds the memo among the hub's direct children or makes it there, so it outlasts the panes
    // that use it. The class has no Q_OBJECT, so the lookup goes by name with a static cast: no
    // other direct child of the hub may carry this name.
    static PhotoGridMemo& of(ConnectionService& hub)
    {
        static const QString name = QStringLiteral("photoGridMemo");
        if (auto* memo = static_cast<PhotoGridMemo*>(hub.findChild<QObject*>(name, Qt::FindDirectChildrenOnly)))
            return *memo;
        auto* memo = new PhotoGridMemo(&hub);
        memo->setObjectName(name);
        return *memo;
    }

    // The index gives places in the library's items, not in the keys, which also hold the
    // headings: two days with one photo each make four keys but the places 0 and 1.
    struct Keys {
        QList<QString> keys;
        QHash<QString, qsizetype> index;
    };

    // The reference returned stays good until a later call replaces the keys, so callers copy what
    // they keep. The day is part of the test because the walk works from the current time, even
    // over an unchanged list.
    const Keys& keysFor(const QList<PhotoItem>& items, const QDateTime& now)
    {
        const DayCalendar calendar = DayCalendar::current();
        const QDate today = now.toTimeZone(calendar.timeZone).date();
        // The hub's list is shared, so a new listing is a new list.
        if (keysItems_.isSharedWith(items) && keysItems_.size() == items.size() && today_ == today)
            return keys_;
        Keys made;
        made.index.reserve(items.size());
        // Should an id occur twice, the later place replaces the earlier one.
        for (qsizetype at = 0; at < items.size(); ++at)
            made.index.insert(items[at].id, at);
        // Leaves room for one heading to sixteen photos: 1600 items reserve 1700 keys. More
        // headings than that only make the list grow.
        made.keys.reserve(items.size() + items.size() / 16);
        PhotoDayGroup::walk(
            items, now, calendar,
            [&made](const QDateTime& day, const QString& label) {
                // The label is part of the key because the grid's update step passes headings by:
                // a day whose label changes has to come as a new key to be made again. The line
                // break marks where makeKey cuts the label off.
                made.keys.append(dayPrefix + QString::number(day.toMSecsSinceEpoch()) + u'\n' + label);
            },
            [&made](const PhotoItem& item) { made.keys.append(photoPrefix + item.id); });
        keys_ = std::move(made);
        // Holding this copy keeps the list's shared data in place, which is what lets the next
        // call tell the same listing by sharing alone.
        keysItems_ = items;
        today_ = today;
        return keys_;
    }

    // The import's figures, worked out on the worker so that the section's
    // first picture does not wait for them: until a new listing's come, the
    // last ones stand.
    PhotoImportSummary summaryFor(const QList<PhotoItem>& items, const PhotoImportMark& mark, Worker& worker)
    {
        // The inputs are noted before the count starts, so further calls with the same listing and
        // mark do not start a second one while the worker is busy.
        if (!summaryItems_.isSharedWith(items) || summaryItems_.size() != items.size() || !(summaryMark_ == mark)) {
            summaryItems_ = items;
            summaryMark_ = mark;
            work(this, worker, items, mark, ++summaryGeneration_);
        }
        // Read with tracking, so whoever asked is run again when the worker's figures are set.
        return summary_.get();
    }

private:
    // Takes the list and the mark by value since they must last across the wait, and the memo as a
    // QPointer since it may be gone by then. If listing 1 is still being counted when listing 2
    // starts, the generation stands at 2 and the late result of 1 is dropped.
    static QCoro::Task<> work(QPointer<PhotoGridMemo> self, Worker& worker, QList<PhotoItem> items,
                              PhotoImportMark mark, quint64 generation)
    {
        auto counting = worker.run<PhotoImportSummary>([items, mark] { return PhotoImportSummary::of(items, mark); });
        const PhotoImportSummary summary = co_await counting;
        if (self && self->summaryGeneration_ == generation)
            self->summary_.set(summary);
    }

    QList<PhotoItem> keysItems_;
    QDate today_;
    Keys keys_;
    QList<PhotoItem> summaryItems_;
    PhotoImportMark summaryMark_;
    quint64 summaryGeneration_ = 0;
    Observable<PhotoImportSummary> summary_;
};

// A finished import may still have its progress in the state for the banner to show, so a value
// alone does not mean that one is running.
bool isRunning(const std::optional<PhotoImportProgress>& progress)
{
    return progress && !progress->isFinished;
}

// The item must have a demo asset name, which is read unchecked. Both callbacks may use the pane,
// so neither runs once it is gone.
QCoro::Task<> demoThenUse(QPointer<PhotosPane> pane, ConnectionService& hub, PhotoItem item,
                          std::function<void(const QString&)> use, std::function<void()> missing)
{
    auto making = hub.demoPhotoFile(*item.demoAssetName, item.id);
    const std::optional<QUrl> file = co_await making;
    if (pane)
        file ? use(file->toLocalFile()) : missing();
}

// Gets the photo's file, from the demo assets or through the hub, then has the worker make the
// drag file from it. A failure at either step ends quietly without calling ready, and the cell
// simply gets no file.
QCoro::Task<> fileForDrag(QPointer<PhotosPane> pane, ConnectionService& hub, Worker& worker, PhotoItem item,
                          std::function<void(const QString&)> ready)
{
    std::optional<QString> source;
    if (item.demoAssetName) {
        auto making = hub.demoPhotoFile(*item.demoAssetName, item.id);
        const std::optional<QUrl> file = co_await making;
        if (file)
            source = file->toLocalFile();
    } else {
        auto fetching = hub.materializePhotoFile(item);
        const PhotoFileResult result = co_await fetching;
        if (const QUrl* url = std::get_if<QUrl>(&result))
            source = url->toLocalFile();
    }
    // Either branch may have waited long enough for the pane to be closed, and ready belongs to
    // the pane.
    if (!pane || !source)
        co_return;
    auto linking = worker.run<std::optional<QString>>(
        [source = *source, name = item.fileName, cache = hub.folders().cache] {
            return makePhotoDragFile(source, name, cache);
        });
    const std::optional<QString> dragFile = co_await linking;
    if (pane && dragFile)
        ready(*dragFile);
}

} // namespace

PhotosPane::PhotosPane(const PaneContext& context, bool hasDevice, QWidget* parent)
    : QWidget(parent)
    , context_(context)
{
    setAccessibleName(tr("Photos"));
    // The presenter is given quickLookUrl_ itself, so showQuickLook has only to set it.
    presenter_ = new QuickLookPresenter(context_.theme, context_.shell, this, quickLookUrl_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(build(hasDevice));

    const HubState& state = context_.hub.state();
    // The first run is there to subscribe to the library; only later changes can bring a file that
    // was asked for. The flag sits behind a shared pointer so that copies of the lambda agree on
    // it.
    auto first = std::make_shared<bool>(true);
    bind(this, [this, &state, first] {
        (void)state.photos.get();
        // Only the read above should cause another run. Without this, whatever resumePending reads
        // with tracking would be followed too.
        Untracked untracked;
        if (!std::exchange(*first, false))
            resumePending();
    });
    // A change in the number of thumbnails under way may mean there is room, so the waiting cells
    // get their turn.
    bind(this, [this, &state] {
        (void)state.inFlightThumbnailCount.get();
        Untracked untracked;
        feedThumbnails();
    });
    // Scrolls by key rather than by widget, since the focused photo may have no cell yet. Nothing
    // happens while no grid is set.
    bind(this, [this] {
        const std::optional<QString> id = focusedPhotoId_.get();
        Untracked untracked;
        if (id && grid_)
            grid_->centreOnKey(photoPrefix + *id);
    });
}

PhotosPane::~PhotosPane() = default;

// Gives null for a photo that never had a cell and for one whose cell has been destroyed, as the
// map holds guarded pointers.
PhotoThumbnail* PhotosPane::cell(const QString& photoId) const
{
    return cells_.value(photoId);
}

// The number follows the default locale: 1234 gives "1,234 items" in English. Zero takes the
// plural.
QString PhotosPane::itemCountText(qint64 count)
{
    return count == 1 ? tr("1 item") : tr("%1 items").arg(QLocale().toString(count));
}

// The first reason that applies wins: a running import, then a phone out of reach, then nothing
// new. With neither of the first two and 3 photos that are not a first import, it reads "Import 3
// new items to your computer".
QString PhotosPane::importHelp(bool running, bool enabled, qint64 count, bool isFirstImport)
{
    if (running)
        return tr("Importing…");
    if (!enabled)
        return tr("Reconnect your phone to import");
    if (count == 0)
        return tr("Everything new has already been imported");
    const QString word = count == 1 ? tr("item") : tr("items");
    return isFirstImport ? tr("Import all %1 %2 to your computer").arg(count).arg(word)
                         : tr("Import %1 new %2 to your computer").arg(count).arg(word);
}

QString PhotosPane::importConfirmationTitle(qint64 count, qint64 bytes)
{
    return tr("Import %1 items (%2) to your computer?").arg(count).arg(siSize(bytes));
}

QString PhotosPane::importConfirmationMessage(qint64 bytes)
{
    return tr("This downloads %1 from your phone to your computer.").arg(siSize(bytes));
}

QString PhotosPane::importButtonTitle(qint64 count)
{
    return count == 1 ? tr("Import 1 Item") : tr("Import %1 Items").arg(count);
}

// Whether there is a device is settled here for the pane's whole life; everything else in the tree
// follows the hub's state.
QWidget* PhotosPane::build(bool hasDevice)
{
    Theme& theme = context_.theme;
    ConnectionService& hub = context_.hub;
    const HubState& state = hub.state();
    const bool demo = hub.isDemoTransport();
    const auto summary = [&hub, &state, &worker = context_.worker] {
        return PhotoGridMemo::of(hub).summaryFor(state.photos.get().items, state.photoImportMark.get(), worker);
    };
    // The demo transport has no phone to reach, so importing stays enabled there.
    const auto importEnabled = [&state, demo] { return demo || state.isReachable.get(); };
    const auto headerSummary = [&state] {
        const PhotoLibrary& library = state.photos.get();
        return std::holds_alternative<photo_library_status::Ready>(library.status) && !library.items.isEmpty();
    };

    std::vector<Item> trailing;
    if (hasDevice) {
        // The count and the import button show only for a ready library with items, while the
        // refresh button stands outside that condition and remains for an empty or unavailable
        // one.
        trailing.push_back(row({.spacing = 10, .align = Qt::AlignVCenter},
            shownWhile(headerSummary, row({.spacing = 10, .align = Qt::AlignVCenter},
                text(QString(), {10, QFont::Normal}, ColourRole::secondary)
                    .text([&state] { return itemCountText(state.photos.get().items.size()); }),
                remade<std::tuple<qint64, bool, QString>>(
                    [summary, importEnabled, &state] {
                        // These three values are all the button's look depends on. With 12 new
                        // photos, a reachable phone and no import running they are 12, true and
                        // the help text; a count of 0 leaves the symbol without a number.
                        const PhotoImportSummary now = summary();
                        const bool running = isRunning(state.photoImportProgress.get());
                        return std::tuple(now.count, importEnabled() && now.count > 0 && !running,
                                          importHelp(running, importEnabled(), now.count, now.isFirstImport));
                    },
                    [this](const std::tuple<qint64, bool, QString>& face) -> Item {
                        const auto& [count, enabled, help] = face;
                        return borderedButton({.title = count > 0 ? QLocale().toString(count) : QString(),
                                               .symbol = QStringLiteral("square.and.arrow.down.on.square"),
                                               .accessibleName = tr("Import new photos")},
                                              [this] { startImport(); })
                            .tooltip(help)
                            .modify([enabled = enabled](BorderedButton* button) { button->setEnabled(enabled); });
                    }))),
            iconButton({.symbol = QStringLiteral("arrow.clockwise"), .points = 10, .role = ColourRole::accent},
                       tr("Refresh photos"),
                       [&hub] { panes::sendCommand(hub, device_command::RefreshPhotos {}); })
                .tooltip(tr("Refresh photos from your phone"))
                .enabled([&state] { return state.isReachable.get(); })));
    }

    Item banner = remade<std::optional<PhotoImportProgress>>(
        [&state] { return state.photoImportProgress.get(); },
        [this, &theme, &hub, &state](const std::optional<PhotoImportProgress>& progress) -> Item {
            if (!progress)
                return gap(0);
            const bool running = !progress->isFinished;
            // A failure outranks a cancellation: an import that was stopped after one photo failed
            // shows the triangle.
            Item indicator = running ? Item(spinner(tr("Importing"), 10, 1.5))
                : Item(symbol(progress->failed > 0 ? QStringLiteral("exclamationmark.triangle.fill")
                                  : progress->wasCancelled ? QStringLiteral("stop.circle.fill")
                                                           : QStringLiteral("checkmark.circle.fill"),
                              10, progress->failed > 0 ? ColourRole::primary : ColourRole::accent)
                           .follow([&theme, failed = progress->failed > 0](SymbolView* view) {
                               if (failed)
                                   view->setColour(status_colors::orange(theme.isDark()));
                           }));
            Item action = gap(0);
            if (running)
                action = textButton(tr("Stop"), ColourRole::accent, [&hub] { hub.cancelPhotoImport(); })
                             .tooltip(tr("Stop importing"));
            else if (progress->imported > 0 && state.lastImportFolder.peek())
                action = textButton(tr("Show in the file manager"), ColourRole::accent,
                                    [this, folder = *state.lastImportFolder.peek()] {
                                        context_.shell.revealFiles({QUrl::fromLocalFile(folder)});
                                    })
                             .tooltip(tr("Reveal the imported photos in the file manager"));
            // Failed photos count as dealt with, so the bar still reaches its end: 12 imported and
            // 3 failed out of 20 give 0.75. A total of 0 gives 0 instead of a division by zero.
            const double fraction = progress->total < 1
                ? 0.0
                : double(progress->imported + progress->failed) / double(progress->total);
            return holder(column({.spacing = 6, .horizontal = 12, .vertical = 8},
                                 row({.spacing = 8, .align = Qt::AlignVCenter}, std::move(indicator),
                                     text(progress->statusText(), {10, QFont::Normal}, ColourRole::secondary).elided().stretch(1),
                                     spacer(8), std::move(action)),
                                 shownWhile([running] { return running; },
                                            progressBar(tr("Import progress"),
                                                        [fraction] { return std::optional(fraction); },
                                                        ControlSize::small))))
                .modify([&theme](QWidget* box) {
                    // The tint is the palette's window colour, which a plain widget paints only
                    // with this on. The binding sets it again when the theme changes.
                    box->setAutoFillBackground(true);
                    bind(box, [box, &theme] {
                        QPalette palette = box->palette();
                        palette.setColor(QPalette::Window, theme.isDark() ? whiteAt(0.08) : blackAt(0.04));
                        box->setPalette(palette);
                    });
                });
        });

    Item grid = keyedList({.make = [this](const QString& key) { return makeKey(key); },
                           .update = [this](QWidget* row, const QString& key) {
                               if (!key.startsWith(photoPrefix))
                                   return;
                               // makeKey may have put a blank widget under a photo key, for which
                               // this cast gives null.
                               if (auto* cell = qobject_cast<PhotoThumbnail*>(row)) {
                                   if (const std::optional<PhotoItem> item = itemOf(cell->item().id))
                                       cell->setItem(*item);
                               }
                           },
                           .isSection = [](const QString& key) { return key.startsWith(dayPrefix); }})
                    .into(grid_)
                    .modify([this, &state, &hub](KeyedList* list) {
                        list->setGrid(80, 6);
                        list->setPadding({12, 12, 12, 12});
                        list->setEstimatedRowHeight(90);
                        bind(list, [this, list, &state, &hub] {
                            const PhotoGridMemo::Keys& grid =
                                PhotoGridMemo::of(hub).keysFor(state.photos.get().items, hub.clock().now());
                            // The index goes first: setting the keys can make or update cells, and
                            // these look their photos up through it.
                            indexOf_ = grid.index;
                            list->setKeys(grid.keys);
                        });
                    })
                    .stretch(1);

    // The grid can be left and entered again, so its parts are kept as shared descriptions and
    // copied for each build instead of being moved out once.
    Item content = remade<Shown>(
        [&state, hasDevice] { return shownFor(hasDevice, state.photos.get()); },
        [this, &state, banner = std::make_shared<Item>(std::move(banner)),
         grid = std::make_shared<Item>(std::move(grid))](const Shown& shown) -> Item {
            switch (shown) {
            case Shown::noDevice:
                return panes::noDeviceState(context_, QStringLiteral("photo.on.rectangle"),
                                            tr("Pair an Android phone to browse its photos here."));
            case Shown::loading:
                return emptyState({.symbol = QStringLiteral("photo.on.rectangle.angled"),
                                   .title = tr("Loading Photos…"),
                                   .message = tr("Fetching your camera roll from the phone.")});
            case Shown::unavailable: {
                const auto* unavailable = std::get_if<photo_library_status::Unavailable>(&state.photos.peek().status);
                return emptyState({.symbol = QStringLiteral("exclamationmark.triangle"),
                                   .title = tr("Photo Browsing Unavailable"),
                                   .message = unavailable ? unavailable->text : QString()});
            }
            case Shown::empty:
                return emptyState({.symbol = QStringLiteral("photo.on.rectangle"),
                                   .title = tr("No Photos Yet"),
                                   .message = tr("Photos and videos on your phone will appear here.")});
            case Shown::grid:
                break;
            }
            // Lets go of the previous grid and its cells before the new ones are built and fill
            // these in again.
            grid_ = nullptr;
            cells_.clear();
            return column({}, Item(*banner), Item(*grid).stretch(1));
        });
    return buildWidget(theme, pane(paneHeader(QStringLiteral("Photos"), std::move(trailing)), std::move(content)));
}

QWidget* PhotosPane::makeKey(const QString& key)
{
    Theme& theme = context_.theme;
    if (key.startsWith(dayPrefix)) {
        // Takes all that follows the first line break in the key, which is the heading's label.
        auto* label = new TextLabel(theme, key.section(u'\n', 1).toUpper(), {9, QFont::DemiBold}, ColourRole::muted);
        QFont font = label->font();
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
        label->setFont(font);
        label->setContentsMargins(0, 6, 0, 0);
        return label;
    }
    const QString id = key.mid(photoPrefix.size());
    const std::optional<PhotoItem> item = itemOf(id);
    // The photo may have left the library since the keys were made, and the list still needs a
    // widget for the row.
    if (!item)
        return new QWidget;
    const HubState& state = context_.hub.state();
    auto* cell = new PhotoThumbnail(
        theme, context_.images, context_.hub.clock(), *item,
        [&state, id]() -> std::optional<PhotoFetchState> {
            const auto& fetches = state.photoFileFetchState.get();
            const auto found = fetches.find(id);
            return found == fetches.end() ? std::nullopt : std::optional(*found);
        },
        {.open = [this, id] { openPhoto(id); },
         .save = [this, id] { savePhoto(id); },
         .dragOut = [this, id] { dragOut(id); }},
        &focusedPhotoId_);
    cells_.insert(id, cell);
    wantThumbnail(*item, cell);
    return cell;
}

// Tries the indexed place first and checks the id there. If a new photo has pushed this one from
// place 5 to 6 before the index was remade, the ids differ and the search below finds it. The
// library is read without tracking, so callers are not rerun by it.
std::optional<PhotoItem> PhotosPane::itemOf(const QString& photoId) const
{
    const QList<PhotoItem>& items = context_.hub.state().photos.peek().items;
    const qsizetype at = indexOf_.value(photoId, -1);
    if (at >= 0 && at < items.size() && items[at].id == photoId)
        return items[at];
    for (const PhotoItem& item : items) { // a library newer than the index
        if (item.id == photoId)
            return item;
    }
    return std::nullopt;
}

// Demo photos, videos and photos that already have a thumbnail are not asked for; the rest join
// the end of the queue.
void PhotosPane::wantThumbnail(const PhotoItem& item, QObject* cell)
{
    if (item.demoAssetName || item.thumbnailURL || item.isVideo)
        return;
    wanted_.append({item.id, cell});
    feedThumbnails();
}

// Asks while fewer than 4 requests are under way and the hub has none queued. Both figures are
// read again on each round, so the loop relies on a request showing in them to stop before wanted_
// runs out.
void PhotosPane::feedThumbnails()
{
    ConnectionService& hub = context_.hub;
    const HubState& state = hub.state();
    while (state.inFlightThumbnailCount.peek() < 4 && state.pendingThumbnailQueue.peek().isEmpty()
           && !wanted_.isEmpty()) {
        const auto [id, cell] = wanted_.takeFirst();
        if (!cell)
            continue; // scrolled away before its turn: asked again when it comes back
        const std::optional<PhotoItem> item = itemOf(id);
        // Such an entry is dropped, not put back: the photo is gone, has its thumbnail or has been
        // asked for already.
        if (!item || item->thumbnailURL || state.requestedThumbnailIds.peek().contains(id))
            continue;
        hub.requestThumbnail(*item);
    }
}

// A photo with a local file goes through the existence check, a demo photo has its file made
// first, and any other is fetched at once. For the first two, fetch is what remains when no file
// turns up.
void PhotosPane::withFile(const PhotoItem& item, std::function<void(const QString&)> use, std::function<void()> fetch)
{
    if (item.localURL) {
        // A file cleared from the cache counts as none: asked for again.
        whenFileExists(this, item.localURL->toLocalFile(), std::move(use), std::move(fetch));
        return;
    }
    if (item.demoAssetName) {
        demoThenUse(this, context_.hub, item, std::move(use), std::move(fetch));
        return;
    }
    fetch();
}

void PhotosPane::openPhoto(const QString& photoId)
{
    const std::optional<PhotoItem> item = itemOf(photoId);
    if (!item)
        return;
    withFile(*item, [this](const QString& path) { showQuickLook(path); }, [this, item = *item] {
        // Noted before the fetch starts, so that a library change it causes finds the id. There is
        // one place only: opening a second photo while the first is on its way means only the
        // second will show.
        pendingOpenId_ = item.id;
        context_.hub.fetchPhotoFile(item);
    });
}

void PhotosPane::savePhoto(const QString& photoId)
{
    const std::optional<PhotoItem> item = itemOf(photoId);
    if (!item)
        return;
    withFile(*item, [this, name = item->fileName](const QString& path) { saveFrom(path, name); },
             [this, item = *item] {
                 // Kept apart from the pending open, so that one photo can wait to be shown while
                 // another waits to be saved.
                 pendingSaveId_ = item.id;
                 context_.hub.fetchPhotoFile(item);
             });
}

// Runs on library changes. An id stays pending while its photo is not listed or has no local file
// yet.
void PhotosPane::resumePending()
{
    if (pendingOpenId_) {
        const std::optional<PhotoItem> item = itemOf(*pendingOpenId_);
        if (item && item->localURL) {
            // Cleared before acting, so the next library change does not open the photo again.
            pendingOpenId_.reset();
            // A file missing at this point is not asked for again, which keeps a file that keeps
            // vanishing from causing endless fetches.
            whenFileExists(this, item->localURL->toLocalFile(),
                         [this](const QString& path) { showQuickLook(path); }, [] {});
        }
    }
    if (pendingSaveId_) {
        const std::optional<PhotoItem> item = itemOf(*pendingSaveId_);
        if (item && item->localURL) {
            pendingSaveId_.reset();
            saveFrom(item->localURL->toLocalFile(), item->fileName);
        }
    }
}

void PhotosPane::showQuickLook(const QString& path)
{
    quickLookUrl_.set(QUrl::fromLocalFile(path));
}

void PhotosPane::saveFrom(const QString& path, const QString& suggestedName)
{
    SaveCopyFlow {context_.theme, context_.pickers, context_.worker, context_.shell}.run(
        this, {.source = QUrl::fromLocalFile(path),
               .suggestedName = suggestedName,
               .failureTitle = tr("Couldn't save the photo"),
               .sourceGone = {}});
}

void PhotosPane::dragOut(const QString& photoId)
{
    const std::optional<PhotoItem> item = itemOf(photoId);
    if (!item)
        return;
    fileForDrag(this, context_.hub, context_.worker, *item, [this, photoId](const QString& file) {
        // The cell is looked up only now: the one that asked may have been scrolled away or made
        // anew during the wait.
        if (PhotoThumbnail* cell = cells_.value(photoId))
            cell->fileArrived(file);
    });
}

void PhotosPane::startImport()
{
    const HubState& state = context_.hub.state();
    // Counted afresh rather than taken from the memo, whose figures may still be those of an
    // earlier listing.
    const PhotoImportSummary summary = PhotoImportSummary::of(state.photos.peek().items, state.photoImportMark.peek());
    ConnectionService& hub = context_.hub;
    // Both limits are inclusive: 50 items of 1073741824 bytes in all start at once, while a 51st
    // item or one more byte brings up the question.
    if (summary.count <= askAboveCount && summary.totalBytes <= askAboveBytes) {
        hub.importNewPhotos();
        return;
    }
    presentAlert(context_.theme, this,
                 {.title = importConfirmationTitle(summary.count, summary.totalBytes),
                  .message = importConfirmationMessage(summary.totalBytes),
                  .buttons = {{.title = importButtonTitle(summary.count), .action = [&hub] { hub.importNewPhotos(); }},
                              {.title = tr("Cancel"), .role = Alert::Button::Role::cancel}}});
}

} // namespace nimbrel
