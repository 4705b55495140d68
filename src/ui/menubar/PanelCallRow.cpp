/*
 * Builds the row for one missed call: a red phone symbol, the caller's name over a fixed caption,
 * and the call's age. Name and age are given as functions rather than as finished text, so they
 * are worked out from the call record, the contacts and the clock whenever they are read.
 */
#include "ui/menubar/PanelCallRow.h"

#include "hub/ConnectionService.h"
#include "model/RelativeAgeText.h"
#include "state/CallerDisplay.h"
#include "ui/kit/Layout.h"
#include "ui/kit/StatusColors.h"
#include "ui/kit/Theme.h"

namespace nimbrel {

PanelCallRow::PanelCallRow(const PanelContext& context, Source call, QWidget* parent)
    : ThemedWidget(context.theme, parent)
    , source_(std::move(call))
{
    using namespace layout;
    ConnectionService& hub = context.hub;
    Clock& clock = hub.clock();
    Theme& theme = context.theme;
    // Reads through a copy of source_, because call was already moved from in the initializer
    // list. The copy also keeps the record alive for as long as a text function holds it.
    const auto shown = [source = source_]() -> const CallEvent& { return source->get(); };
    build(theme,
          row({.spacing = 10, .align = Qt::AlignTop},
              symbol(QStringLiteral("phone.down.fill"), 13)
                  .fixedSize(QSize(27, 18))
                  .align(Qt::AlignTop)
                  .follow([&theme](SymbolView* view) { view->setColour(status_colors::red(theme.isDark())); }),
              column({.spacing = 3},
                     row({.spacing = 6},
                         text(QString(), {11, QFont::Normal})
                             .lines(1)
                             .text([&hub, shown] { return callerDisplay(hub.state().contacts.get(), shown()).name; })
                             .stretch(1)
                             .into(name_),
                         text(QString(), {9, QFont::Normal}, ColourRole::secondary)
                             .align(Qt::AlignVCenter)
                             .text([shown, &clock] { return relativeAgeText(shown().receivedAt, clock); })),
                     text(tr("Missed call"), {10, QFont::Normal}, ColourRole::secondary))
                  .stretch(1)),
          this);
}

} // namespace nimbrel
