/*
 * Draws the narrow column of phone status badges and action buttons. One binding takes a RailFacts
 * snapshot of the hub, which turns raw device values into symbols, lit states and sentences, and
 * hands the results to the child widgets. Those keep what they were given and repaint from it,
 * without reading the hub themselves. A button's action is fixed when it is made; the binding
 * changes whether it may run and what its tooltip says.
 */
#include "ui/main-window/StatusRail.h"

#include "hub/ConnectionService.h"
#include "ui/kit/ConsolePanel.h"
#include "ui/kit/PlainText.h"
#include "ui/kit/Symbols.h"
#include "ui/main-window/WindowStyle.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace nimbrel {

namespace {
QString tr(const char* text)
{
    return QCoreApplication::translate("StatusRail", text);
}
constexpr int well = 32;
constexpr int glyphSize = 15;

QColor circleColour(bool dark)
{
    return dark ? whiteAt(0.08) : blackAt(0.04);
}

// The wells are drawn as a symbol, ahead on the worker thread: a circle this
// size filled at paint goes through Qt's fill threads, and waiting for them
// costs more than the circle.
const QString wellSymbol = QStringLiteral("circle.fill");

void paintWell(QPainter& painter, bool dark, qreal devicePixelRatio)
{
    // Drawn from the widget's corner, which fits because both circle classes fix their size to
    // `well`.
    painter.drawPixmap(QPointF(0, 0), symbols::pixmap(wellSymbol, circleColour(dark), well, devicePixelRatio));
}
QColor unlitColour(bool dark)
{
    return dark ? whiteAt(0.38) : blackAt(0.36);
}

constexpr int widestGap = 40;

// A vertical gap that grows from `shortest` to `longest` points.
class CappedGap final : public QSpacerItem {
public:
    CappedGap(int shortest, int longest)
        : QSpacerItem(0, shortest, QSizePolicy::Minimum, QSizePolicy::Expanding)
        , longest_(longest)
    {
    }
    // The layout reads this as the limit for stretching. The Expanding policy alone would let the
    // gap grow without one.
    QSize maximumSize() const override { return {QSpacerItem::maximumSize().width(), longest_}; }

private:
    int longest_;
};
} // namespace

RailFacts RailFacts::of(const ConnectionService& hub)
{
    const HubState& state = hub.state();
    const auto& progress = state.fileShareProgress.get();
    // The braces fill the fields by position, so their order must follow the struct. The last one
    // is true only while a share exists and has not finished; no share at all gives false.
    return {state.connectedDevice.get(), hub.linkState(), state.isReachable.get(), progress && !progress->isFinished};
}

QString RailFacts::batterySymbolName() const
{
    // Without a phone the symbol is the one for 0 percent, and batteryLit() keeps it unlit.
    return nimbrel::batterySymbolName(device ? device->batteryPercent : 0);
}

bool RailFacts::batteryLit() const
{
    return device && linkState != LinkState::offline && device->hasBatteryReport;
}

QString RailFacts::batteryDescription() const
{
    // The link state plays no part here: an offline phone keeps its figure in words while
    // batteryLit() dims the glyph. At 80 percent on a charger the text is "Phone battery: 80%.
    // Charging."
    if (!device || !device->hasBatteryReport)
        return tr("Phone battery information is unavailable.");
    QString text = tr("Phone battery: ") + QString::number(device->batteryPercent) + tr("%.");
    if (device->isCharging)
        text += tr(" Charging.");
    return text;
}

bool RailFacts::isPhoneWiFiUp() const
{
    // Stricter than the battery and the bars, which accept every link state but offline.
    return device && linkState == LinkState::connected;
}

QString RailFacts::wifiDescription() const
{
    return isPhoneWiFiUp() ? tr("Phone Wi-Fi is connected.") : tr("Phone Wi-Fi information is unavailable.");
}

qint64 RailFacts::litBars() const
{
    if (!device || linkState == LinkState::offline || !device->hasConnectivityReport)
        return 0;
    // Negative values become 0. There is no upper limit here, but the badge draws four bars, so a
    // 5 lights the same four as a 4.
    return std::max<qint64>(0, device->signalBars);
}

QString RailFacts::cellularDescription() const
{
    // The same condition as in litBars(); changed in one place alone, the bars and the words would
    // disagree.
    if (!device || linkState == LinkState::offline || !device->hasConnectivityReport)
        return tr("Cellular information is unavailable.");
    // Has to come before the switch, whose default would call 0 or a negative value a strong
    // signal.
    if (device->signalBars <= 0)
        return tr("Cellular: no signal.");
    QString strength;
    switch (device->signalBars) {
    case 1: strength = tr("weak signal"); break;
    case 2: strength = tr("fair signal"); break;
    case 3: strength = tr("good signal"); break;
    default: strength = tr("strong signal"); break;
    }
    const QString carrier = device->carrier.isEmpty() ? tr("Cellular") : device->carrier;
    return tr("Cellular: ") + carrier + QStringLiteral(", ") + strength + u'.';
}

RailButton::RailButton(Theme& theme, QString symbol, const QString& accessibleName, std::function<void()> action,
                       QWidget* parent)
    : KitButton(theme, accessibleName, parent)
    , symbol_(std::move(symbol))
{
    setFixedSize(well, well);
    symbols::prepare(wellSymbol, well, devicePixelRatioF());
    symbols::prepare(symbol_, glyphSize, devicePixelRatioF());
    // Never disabled: a click on a button that cannot act is taken and does nothing.
    onClick([this, action = std::move(action)] {
        // canAct_ is read at the click, so the latest setCanAct() counts. An empty action is
        // skipped as well.
        if (canAct_ && action)
            action();
    });
}

void RailButton::setCanAct(bool canAct, const QString& tooltip)
{
    canAct_ = canAct;
    setToolTip(plainToolTip(tooltip));
    update();
}

bool RailButton::hitButton(const QPoint& at) const
{
    // Inside the circle when the squared distance from the centre is at most 16 squared, 256. The
    // corner (0, 0) is 16 away both ways, 512, and misses; (16, 1) gives 225 and hits.
    const QPointF d = QPointF(at) - QRectF(rect()).center();
    return d.x() * d.x() + d.y() * d.y() <= (well / 2.0) * (well / 2.0);
}

void RailButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Applies to everything painted below, so a button that cannot act has a fainter circle and
    // focus ring too, on top of its unlit glyph colour.
    painter.setOpacity(canAct_ ? 1.0 : 0.6);
    const bool dark = look().palette.dark;
    paintWell(painter, dark, devicePixelRatioF());
    const QColor glyph = canAct_ ? (dark ? whiteAt(0.60) : blackAt(0.50)) : unlitColour(dark);
    painter.drawPixmap(QPointF((well - glyphSize) / 2.0, (well - glyphSize) / 2.0),
                       symbols::pixmap(symbol_, glyph, glyphSize, devicePixelRatioF()));
    paintFocusRing(painter, QRectF(1, 1, well - 2, well - 2), well / 2.0 - 1);
}

RailBadge::RailBadge(Theme& theme, QWidget* parent)
    : ThemedWidget(theme, parent)
{
    setFixedSize(well, well);
    symbols::prepare(wellSymbol, well, devicePixelRatioF());
}

void RailBadge::showGlyph(const QString& symbol, bool lit, const QString& description)
{
    // A symbol that is not empty is what makes paintEvent() draw a glyph, so an empty one would
    // show bars instead.
    symbol_ = symbol;
    lit_ = lit;
    symbols::prepare(symbol_, glyphSize, devicePixelRatioF());
    setToolTip(description);
    setAccessibleName(description);
    update();
}

void RailBadge::showBars(qint64 lit, const QString& description)
{
    // Clearing the symbol switches paintEvent() to the bars.
    symbol_.clear();
    bars_ = lit;
    lit_ = lit > 0;
    setToolTip(description);
    setAccessibleName(description);
    update();
}

void RailBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = look().palette.dark;
    paintWell(painter, dark, devicePixelRatioF());
    painter.setPen(Qt::NoPen);
    if (!symbol_.isEmpty()) {
        painter.drawPixmap(QPointF((well - glyphSize) / 2.0, (well - glyphSize) / 2.0),
                           symbols::pixmap(symbol_, lit_ ? look().accent : unlitColour(dark), glyphSize,
                                           devicePixelRatioF()));
        return;
    }
    // Four bars, 2.6 wide and 1.4 apart, growing by 2.1 from 4, bottoms aligned.
    const qreal barWidth = 2.6, spacing = 1.4;
    // 4 × 2.6 + 3 × 1.4 = 14.6 wide and 10.3 tall, so in the circle of 32 the bars start at 8.7
    // and stand on 21.15. The tallest reaches up to 10.85, which leaves equal room above and
    // below.
    const qreal total = 4 * barWidth + 3 * spacing;
    const qreal tallest = 4.0 + 2.1 * 3;
    const qreal left = (well - total) / 2, bottom = (well + tallest) / 2;
    for (int i = 0; i < 4; ++i) {
        const qreal height = 4.0 + 2.1 * i;
        // Bars light from the left, the shortest first: with bars_ at 2, the first two take the
        // accent.
        painter.setBrush(i < bars_ ? look().accent : unlitColour(dark));
        painter.drawRoundedRect(QRectF(left + i * (barWidth + spacing), bottom - height, barWidth, height), 0.9, 0.9);
    }
}

StatusRail::StatusRail(Theme& theme, ConnectionService& hub, Actions actions, QWidget* parent)
    : ThemedWidget(theme, parent)
    , battery_(new RailBadge(theme))
    , wifi_(new RailBadge(theme))
    , cellular_(new RailBadge(theme))
    , ring_(new RailButton(theme, QStringLiteral("bell"), tr("Ring phone"), actions.ring))
    , send_(new RailButton(theme, QStringLiteral("icloud.and.arrow.up"), tr("Send files to phone"), actions.sendFiles))
    , compose_(new RailButton(theme, QStringLiteral("square.and.pencil"), tr("New message"), actions.newMessage))
    , settings_(new RailButton(theme, QStringLiteral("gearshape"), tr("Open settings"), actions.openSettings))
{
    setFixedWidth(columnWidth);
    setAccessibleName(tr("Phone status"));
    // The circles were made without a parent; adding them to this layout makes the rail their
    // parent and owner.
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    // Eight equal flexible gaps, none shorter than 10 points, spread the seven circles over the height;
    // the six between them stop growing at `widestGap`, so a tall window keeps the badges and the
    // buttons in their two groups, centred, and the two outer gaps take the rest.
    const QList<QWidget*> circles {battery_, wifi_, cellular_, ring_, send_, compose_, settings_};
    // The circles take 7 × 32 = 224, so the rail needs at least 224 + 8 × 10 = 304. At 544 every
    // gap is 40; at 704 the inner six stay at 40 and the outer two get 120 each.
    for (qsizetype i = 0; i < circles.size(); ++i) {
        stack->addItem(i == 0 ? new QSpacerItem(0, 10, QSizePolicy::Minimum, QSizePolicy::Expanding)
                              : new CappedGap(10, widestGap));
        stack->addWidget(circles[i], 0, Qt::AlignHCenter);
    }
    stack->addItem(new QSpacerItem(0, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // Runs again when a hub value read through RailFacts::of() changes. It holds the hub by
    // reference, so the hub must outlive the rail.
    bind(this, [this, &hub] {
        const RailFacts facts = RailFacts::of(hub);
        battery_->showGlyph(facts.batterySymbolName(), facts.batteryLit(), facts.batteryDescription());
        wifi_->showGlyph(facts.isPhoneWiFiUp() ? QStringLiteral("wifi") : QStringLiteral("wifi.slash"),
                         facts.isPhoneWiFiUp(), facts.wifiDescription());
        cellular_->showBars(facts.litBars(), facts.cellularDescription());
        ring_->setCanAct(facts.canRing(), facts.canRing() ? tr("Ring your phone to help find it.")
                                                          : tr("Connect your phone to ring it."));
        // The tooltip follows reachability alone, even while a send runs.
        send_->setCanAct(facts.canSendFiles(), facts.isReachable ? tr("Choose a file to send to your phone.")
                                                                 : tr("Connect your phone to send a file."));
        compose_->setCanAct(facts.canCompose(), facts.canCompose() ? tr("Start a new text message.")
                                                                   : tr("Connect your phone to send a message."));
        settings_->setCanAct(true, tr("Open Nimbrel settings."));
    });
}

QRect StatusRail::hairlineRect() const
{
    // QRect::bottom() is the last row inside the rectangle, hence the 1. A badge from 100 to 131
    // and a button at 172 put the line at 152. The result is meaningful once the layout has placed
    // both widgets.
    const int middle = (cellular_->geometry().bottom() + 1 + ring_->geometry().top()) / 2;
    return {(columnWidth - 22) / 2, middle, 22, 1};
}

void StatusRail::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool dark = look().palette.dark;
    if (look().gradientActive)
        painter.fillRect(rect(), materialColour(dark));
    else
        painter.fillRect(rect(), dark ? greyOf(0.105) : QColor::fromRgbF(0.935f, 0.937f, 0.943f));
    // Painted after the ground, in the gap between badges and buttons, so no child covers it.
    painter.fillRect(hairlineRect(), dark ? whiteAt(0.09) : blackAt(0.06));
}

} // namespace nimbrel
