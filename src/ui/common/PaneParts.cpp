/*
 * Supplies pieces that section panes are put together from: the state without a phone, divided
 * rows, notes, keyed lists and pictures. The layout builders return descriptions whose callbacks
 * run later, so the theme, cache and other objects they hold by reference must outlive the built
 * widgets. Both picture builders go through firstPicture(), which tries the candidates in turn
 * until one gives an image.
 */
#include "ui/common/PaneParts.h"

#include "hub/ConnectionService.h"
#include "ui/kit/ConsoleBlocks.h"
#include "ui/kit/ImageCache.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cmath>

namespace nimbrel::panes {

using namespace layout;

// Makes the pane this object's Qt parent, so the context is deleted along with the pane that uses
// it.
QWidget* KeptContext::owning(QWidget* pane)
{
    setParent(pane);
    return pane;
}

Item noDeviceState(const PaneContext& context, const QString& symbol, const QString& message)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("Panes", text); };
    EmptyStateContent content {.symbol = symbol, .title = tr("No Device Connected"), .message = message,
                               .actionTitle = tr("Pair a Device"), .action = context.pairDevice};
    // An empty callback means there is no demo to offer, so the second action is left unset.
    if (context.exploreDemo) {
        content.secondaryActionTitle = tr("Explore a Demo Device");
        content.secondaryAction = context.exploreDemo;
    }
    return emptyState(content);
}

void sendCommand(ConnectionService& hub, DeviceCommand command)
{
    hub.phone().command(std::move(command));
}

// The last row is asked for through a callback, not fixed as a flag, because a row's place can
// change after it is built.
Item dividedRow(Item row, std::function<bool()> isLast)
{
    return column({}, std::move(row), divider().visible([isLast = std::move(isLast)] { return !isLast(); }));
}

Item note(const QString& symbolName, const QString& line, int points, ColourRole role, std::function<QColor()> colour)
{
    auto glyph = symbol(symbolName, points, role).align(Qt::AlignTop);
    auto label = text(line, TextStyle {qreal(points), QFont::Normal}, role).lines(20).stretch(1);
    // Without a colour callback the fixed role stands; with one, glyph and text each get a copy
    // and so take the same colour.
    if (!colour)
        return row({.spacing = 4}, std::move(glyph), std::move(label));
    return row({.spacing = 4},
               std::move(glyph).follow([colour](SymbolView* view) { view->setColour(colour()); }),
               std::move(label).colour(colour));
}

// The binding reads the keys and passes them to the list, which calls the maker with a key to
// build that row.
View<KeyedList> paneList(Theme& theme, std::function<QList<QString>()> keys, std::function<Item(const QString&)> make)
{
    return keyedList({.make = [&theme, make = std::move(make)](const QString& key) {
                          return buildWidget(theme, make(key));
                      }})
        .modify([keys = std::move(keys)](KeyedList* list) {
            bind(list, [list, keys] { list->setKeys(keys()); });
        });
}

namespace {
void tryFrom(ImageCache& images, QList<QByteArray> candidates, qsizetype at, int side, QPointer<QObject> context,
             std::function<void(QImage)> done)
{
    // Reached when the candidates run out, and at once for an empty list: the caller then gets a
    // null image.
    if (at >= candidates.size()) {
        done(QImage());
        return;
    }
    // Copied out first, because the list is moved into the callback in the same call that takes
    // these bytes.
    const QByteArray bytes = candidates[at];
    images.requestSquare(bytes, side, context, [&images, candidates = std::move(candidates), at, side, context,
                                                done = std::move(done)](QImage picture) mutable {
        // A null picture moves on to the next candidate, but only while the context lives; once it
        // is gone the chain ends without calling back.
        if (!picture.isNull())
            done(std::move(picture));
        else if (context)
            tryFrom(images, std::move(candidates), at + 1, side, context, std::move(done));
    });
}
} // namespace

void firstPicture(ImageCache& images, QList<QByteArray> candidates, int points, QObject* context,
                  std::function<void(QImage)> done)
{
    // Points become device pixels, rounded up so the picture is not smaller than its box: 25
    // points at a ratio of 1.25 are 31.25, so 32 are requested.
    const int side = int(std::ceil(points * qGuiApp->devicePixelRatio()));
    tryFrom(images, std::move(candidates), 0, side, context, std::move(done));
}

View<PictureTile> pictureTile(ImageCache& images, QList<QByteArray> candidates, int points)
{
    return widget<PictureTile>([points](Theme& theme) { return new PictureTile(theme, {.size = points}); })
        .modify([&images, candidates = std::move(candidates), points](PictureTile* tile) {
            // With no candidates the tile is left as it was built and is not handed a null
            // picture.
            if (!candidates.isEmpty())
                firstPicture(images, candidates, points, tile, [tile](QImage decoded) { tile->setPicture(decoded); });
        });
}

Item withPicture(ImageCache& images, QList<QByteArray> candidates, int points, std::function<Item(const QImage&)> show)
{
    // Shared between the item and the decoding callback, so it lasts as long as either of them
    // needs it.
    auto picture = std::make_shared<Observable<QImage>>();
    // The content is made first with a null image and again when the image's cache key changes.
    // The second read uses peek(), as the key is already what is followed.
    Item shown = remade<qint64>([picture] { return picture->get().cacheKey(); },
                                [picture, show = std::move(show)](const qint64&) { return show(picture->peek()); });
    if (candidates.isEmpty())
        return shown;
    // The host stays in place while its content is remade, so it can serve as the request's
    // context.
    return holder(column({}, std::move(shown)))
        .modify([&images, candidates = std::move(candidates), points, picture](QWidget* host) {
            firstPicture(images, candidates, points, host, [picture](QImage decoded) { picture->set(std::move(decoded)); });
        });
}

} // namespace nimbrel::panes
