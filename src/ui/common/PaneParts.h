#pragma once

#include "model/DeviceCommand.h"
#include "ui/common/PaneContext.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PictureTile.h"

#include <QByteArray>
#include <QImage>
#include <QList>

namespace nimbrel::panes {

// The context as long as the pane lives (the window hands its own only for
// the call); made before the pane's items, handed to the pane once built.
class KeptContext : public QObject {
    Q_OBJECT
public:
    explicit KeptContext(const PaneContext& context)
        : context(context) {}
    const PaneContext context;

    // The built pane, which from now on owns this.
    QWidget* owning(QWidget* pane);
};

// What a pane shows while no phone is paired: its symbol and message, the
// way to pairing, and the demo while the demo phone is not running.
layout::Item noDeviceState(const PaneContext& context, const QString& symbol, const QString& message);

// One command through the live transport; nothing waits for its answer.
void sendCommand(ConnectionService& hub, DeviceCommand command);

// A list row and the divider under it, shown while the row is not the last.
layout::Item dividedRow(layout::Item row, std::function<bool()> isLast);

// A small symbol before a short line, both in the role's colour or `colour`.
layout::Item note(const QString& symbol, const QString& line, int points, ColourRole role,
                  std::function<QColor()> colour = {});

// The pane's list: scrolling, real rows made by `make` for the keys `keys` answers.
layout::View<KeyedList> paneList(Theme& theme, std::function<QList<QString>()> keys,
                                 std::function<layout::Item(const QString& key)> make);

// The first of `candidates` that decodes, squared at `points` across on this
// display, decoded on the cache's workers; a null image when none does.
void firstPicture(ImageCache& images, QList<QByteArray> candidates, int points, QObject* context,
                  std::function<void(QImage)> done);

// A tile `points` across that takes the picture `firstPicture` finds: it
// lands in the tile itself, so its arrival makes nothing again.
layout::View<PictureTile> pictureTile(ImageCache& images, QList<QByteArray> candidates, int points);

// `show` of the picture once `firstPicture` has it (a null one until then).
layout::Item withPicture(ImageCache& images, QList<QByteArray> candidates, int points,
                         std::function<layout::Item(const QImage& picture)> show);

} // namespace nimbrel::panes
