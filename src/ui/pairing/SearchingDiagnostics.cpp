/*
 * Builds the searching view and drives its stages from one observable count of seconds. The
 * constructor lays out all the blocks at once, and the staged ones come and go by a range test on
 * that count, so a new stage builds nothing. Showing the widget starts the count, a tick schedules
 * the next one, and hiding drops the timer. Search Again restarts the count before it calls out.
 * The factory at the end ties the widget to the pairing view's clock, network and discovery.
 */
#include "ui/pairing/SearchingDiagnostics.h"

#include "hub/ConnectionService.h"
#include "model/ProductAddresses.h"
#include "ui/kit/ConsoleBlocks.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PanelFrame.h"
#include "ui/kit/StatusColors.h"
#include "ui/kit/Theme.h"
#include "ui/pairing/PairingCard.h"
#include "ui/pairing/PairingContents.h"
#include "ui/pairing/PairingText.h"
#include "ui/pairing/PairingView.h"

#include <QVBoxLayout>

namespace nimbrel {

namespace {
using namespace layout;

// The checklist's titles and details stand as written, not looked up.
Item checklistItem(const QString& symbolName, const QString& title, View<TextLabel> detail)
{
    return row({.spacing = 10, .horizontal = 10, .vertical = 7, .align = Qt::AlignTop},
               chip(symbolName, 24).align(Qt::AlignTop),
               column({.spacing = 2},
                      pairing_text::leadingText(title, {11, QFont::Medium}, ColourRole::primary),
                      std::move(detail)));
}

View<TextLabel> detailText(const QString& text)
{
    return pairing_text::leadingText(text, {9, QFont::Normal}, ColourRole::secondary);
}
} // namespace

// The network and help functions are called without a test, so they must be set; the Search Again
// function may be left empty.
SearchingDiagnostics::SearchingDiagnostics(Theme& theme, Inputs inputs, QWidget* parent)
    : ThemedWidget(theme, parent)
    , inputs_(std::move(inputs))
{
    // Makes a test for from <= seconds < until; the default end of 1 << 30 seconds, some 34 years,
    // stands for no end. At 5 s stageFrom(0, 6) holds and stageFrom(6) does not, and at 6 s they
    // change over together, so the hint and the checklist are never both due. The inner lambda
    // copies both bounds because it outlives the call.
    const auto stageFrom = [this](int from, int until = 1 << 30) {
        return [this, from, until] {
            const int now = shownElapsed();
            return now >= from && now < until;
        };
    };
    QWidget* checklist = build(theme,
        column({.horizontal = 2, .vertical = 4},
               checklistItem(QStringLiteral("iphone"), QStringLiteral("Wake your phone"),
                             detailText(QStringLiteral("Turn the screen on - a sleeping phone goes quiet."))),
               divider(),
               checklistItem(QStringLiteral("antenna.radiowaves.left.and.right"), QStringLiteral("Open KDE Connect"),
                             detailText(QStringLiteral("The app must be open on your phone to answer."))),
               divider(),
               checklistItem(QStringLiteral("wifi"), QStringLiteral("Same Wi-Fi network"),
                             detailText(QString()).text([this] { return networkDetail(inputs_.network()); })),
               divider(),
               checklistItem(QStringLiteral("lock.shield"), QStringLiteral("Networks that block devices"),
                             detailText(QStringLiteral("Guest networks, VPNs, and firewalls can block the connection.")))));
    const auto warningColour = [&theme] { return status_colors::orange(theme.isDark()); };
    // The help link has its own test inside a block that is tested too, so it shows only when both
    // hold: at 6 s Search Again comes alone, and at 20 s the link joins it.
    QWidget* block = build(theme,
        column({.spacing = 12},
               row({.spacing = 8, .align = Qt::AlignHCenter},
                   spinner(tr("Searching")),
                   text(tr("Searching for devices…"), {12, QFont::DemiBold})),
               pairing_text::detail(tr("This usually takes a few seconds."), {9, QFont::Normal})
                   .fadedWhile(stageFrom(0, checklistAt)),
               holder(row({.spacing = 6, .align = Qt::AlignHCenter},
                   statusMark(QStringLiteral("clock.badge.exclamationmark"), 10, status_colors::orange),
                   text(tr("Still no phone found"), {10, QFont::DemiBold}).modify([warningColour](TextLabel* line) {
                       // Set in a binding and not just once, because the orange depends on whether
                       // the theme is dark.
                       bind(line, [line, warningColour] { line->setColour(warningColour()); });
                   })))
                   .fadedWhile(stageFrom(warningAt)),
               panel(Item(checklist))
                   .fadedWhile(stageFrom(checklistAt), FadeMotion::fadeFromTop),
               holder(column({.spacing = 4, .align = Qt::AlignHCenter},
                      gap(2),
                      textButton(tr("Search Again"), ColourRole::accent, [this] { searchAgain(); })
                          .align(Qt::AlignHCenter)
                          .modify([](TextButton* again) { again->setFont(TextStyle {10, QFont::Medium}.font()); }),
                      linkButton(tr("Need help connecting?"), [this] { inputs_.onHelp(); }, {9, QFont::Normal},
                                 ColourRole::muted)
                          .align(Qt::AlignHCenter)
                          .visible(stageFrom(warningAt))))
                   .fadedWhile(stageFrom(checklistAt))));
    auto* centre = new QVBoxLayout(this);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(pairing_text::centred(block, 340, QMargins(24, 22, 24, 22)));
}

QString SearchingDiagnostics::networkDetail(const std::optional<LocalNetwork>& network)
{
    if (!network)
        return QStringLiteral("Put both devices on the same Wi-Fi network.");
    return QStringLiteral("This computer is on %1 - make sure your phone is too.").arg(network->text());
}

// Qt can also send this when a minimised window is restored, so the stages begin again from
// nothing then as well.
void SearchingDiagnostics::showEvent(QShowEvent* event)
{
    ThemedWidget::showEvent(event);
    restartCount();
}

void SearchingDiagnostics::hideEvent(QHideEvent* event)
{
    ThemedWidget::hideEvent(event);
    // Only the timer goes; the seconds reached stay in elapsed_ until the next show sets them to
    // zero.
    tick_.reset();
}

void SearchingDiagnostics::restartCount()
{
    // The old timer goes first, so a restart in mid-second cannot leave its tick to count into the
    // new run. With a fixed stage the method ends here with no timer, and isCounting() stays
    // false.
    tick_.reset();
    if (inputs_.elapsedOverride)
        return;
    elapsed_.set(0);
    scheduleTick();
}

void SearchingDiagnostics::scheduleTick()
{
    // Each timer stands for one second and is followed by another only below the limit: 18 becomes
    // 19 and schedules again, 19 becomes 20 and does not. The handle is dropped first, so after
    // the last tick isCounting() is false.
    tick_ = inputs_.clock.schedule(std::chrono::seconds(1), this, [this] {
        tick_.reset();
        elapsed_.set(elapsed_.peek() + 1);
        if (elapsed_.peek() < warningAt)
            scheduleTick();
    });
}

void SearchingDiagnostics::searchAgain()
{
    // The count comes before the callback, since restarting discovery can change the pairing
    // state, on which the view replaces its content. Nothing of this object is used after the
    // callback.
    restartCount();
    if (inputs_.onSearchAgain)
        inputs_.onSearchAgain();
}

QWidget* makeSearchingDiagnostics(PairingView& view)
{
    // The network is read as the diagnostics come, and again on Search Again
    // and on every network change, so that it never names an old one.
    view.readLocalNetwork();
    // The lambdas below hold references to the view and its state, so the widget must not outlive
    // the view.
    PairingViewState& state = view.viewState();
    return new SearchingDiagnostics(view.theme(), {
        .clock = view.hub().clock(),
        .network = [&state] { return state.localNetwork.get(); },
        .onSearchAgain = [&view] {
            view.readLocalNetwork();
            view.restartDiscovery();
        },
        .onHelp = [&view] { view.openLink(product::supportMailUrl()); },
    });
}

} // namespace nimbrel
