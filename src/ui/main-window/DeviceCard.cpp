#include "ui/main-window/DeviceCard.h"

#include "hub/ConnectionService.h"
#include "ui/kit/ConsoleBlocks.h"
#include "ui/kit/StatusColors.h"
#include "ui/kit/SymbolView.h"
#include "ui/kit/TextLabel.h"
#include "ui/kit/Theme.h"
#include "ui/main-window/WindowStyle.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace nimbrel {

namespace {
QString tr(const char* text)
{
    return QCoreApplication::translate("DeviceCard", text);
}
} // namespace

QString DeviceCardFacts::nameLine() const
{
    return deviceName.value_or(QStringLiteral("Nimbrel"));
}

QString DeviceCardFacts::statusText() const
{
    if (!deviceConnected)
        return tr("No phone paired");
    switch (linkState) {
    case LinkState::connected: return tr("Connected");
    case LinkState::reconnecting: return tr("Reconnecting\u2026");
    case LinkState::offline: break;
    }
    return tr("Offline");
}

DeviceCardFacts::Dot DeviceCardFacts::dot() const
{
    if (!deviceConnected || linkState == LinkState::offline)
        return Dot::secondary;
    return linkState == LinkState::connected ? Dot::accent : Dot::orange;
}

QString DeviceCardFacts::accessibleLabel() const
{
    if (!deviceConnected)
        return tr("No phone paired.  Pair a device.");
    QString label = deviceName.value_or(tr("Phone")) + QStringLiteral(", ") + statusText();
    if (batteryPercent)
        label += tr(", battery ") + QString::number(*batteryPercent) + tr(" percent");
    return label + tr(".  Open pairing.");
}

DeviceCardFacts DeviceCardFacts::of(const ConnectionService& hub)
{
    const auto& device = hub.state().connectedDevice.get();
    DeviceCardFacts facts;
    facts.deviceConnected = device.has_value();
    facts.linkState = hub.linkState();
    if (device) {
        facts.deviceName = device->name;
        if (device->hasBatteryReport)
            facts.batteryPercent = device->batteryPercent;
    }
    return facts;
}

class DeviceCard::StatusDot : public ThemedWidget {
public:
    explicit StatusDot(Theme& theme)
        : ThemedWidget(theme)
    {
        setFixedSize(6, 6);
    }
    void setDot(DeviceCardFacts::Dot dot)
    {
        dot_ = dot;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        switch (dot_) {
        case DeviceCardFacts::Dot::accent: painter.setBrush(look().accent); break;
        case DeviceCardFacts::Dot::orange: painter.setBrush(status_colors::orange(look().palette.dark)); break;
        case DeviceCardFacts::Dot::secondary: painter.setBrush(look().palette.secondaryText()); break;
        }
        painter.drawEllipse(QRectF(0, 0, 6, 6));
    }

private:
    DeviceCardFacts::Dot dot_ = DeviceCardFacts::Dot::secondary;
};

DeviceCard::DeviceCard(Theme& theme, ConnectionService& hub, QWidget* parent)
    : KitButton(theme, QString(), parent)
    , theme_(theme)
    , chipSlot_(new QWidget)
    , name_(new TextLabel(theme, QString(), style::body, ColourRole::primary))
    , dot_(new StatusDot(theme))
    , status_(new TextLabel(theme, QString(), style::caption, ColourRole::secondary))
    , battery_(new QWidget)
    , batteryText_(new TextLabel(theme, QString(), style::caption, ColourRole::accent))
{
    setToolTip(tr("Pair or manage device"));
    name_->setFont(windowFont(13, QFont::DemiBold));
    status_->setFont(windowFont(9.5, QFont::Normal));
    batteryText_->setFont(windowFont(8.5, QFont::DemiBold));
    chipSlot_->setFixedSize(33, 33);
    new QHBoxLayout(chipSlot_);
    chipSlot_->layout()->setContentsMargins(0, 0, 0, 0);

    auto* batteryRow = new QHBoxLayout(battery_);
    batteryRow->setContentsMargins(0, 0, 0, 0);
    batteryRow->setSpacing(0); // the symbol's box leaves the half point
    batteryRow->addWidget(batteryText_);

    auto* statusRow = new QHBoxLayout;
    statusRow->setSpacing(3);
    statusRow->addWidget(dot_, 0, Qt::AlignVCenter);
    statusRow->addWidget(status_, 0, Qt::AlignVCenter);
    statusRow->addWidget(battery_, 0, Qt::AlignVCenter);
    statusRow->addStretch();

    auto* lines = new QVBoxLayout;
    lines->setSpacing(1); // 1.5 in the design; the font's leading gives the half
    lines->addWidget(name_);
    lines->addLayout(statusRow);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 7);
    row->setSpacing(9);
    row->addWidget(chipSlot_, 0, Qt::AlignVCenter);
    row->addLayout(lines, 1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    bind(this, [this, &hub] { apply(DeviceCardFacts::of(hub), theme_.isDark()); });
}

void DeviceCard::apply(const DeviceCardFacts& facts, bool dark)
{
    const bool tintChanged = !chip_ || facts.deviceConnected != facts_.deviceConnected || dark != dark_;
    facts_ = facts;
    dark_ = dark;
    Untracked untracked;
    if (tintChanged) {
        delete chip_;
        const std::optional<QColor> tint = facts.deviceConnected
                                               ? std::optional<QColor>()
                                               : std::optional<QColor>(ConsolePalette {dark}.secondaryText());
        chip_ = new Chip(theme_, QStringLiteral("iphone"), 33, tint);
        chipSlot_->layout()->addWidget(chip_);
    }
    name_->setText(facts.nameLine());
    status_->setText(facts.statusText());
    dot_->setDot(facts.dot());
    battery_->setVisible(facts.showsBattery());
    if (facts.showsBattery()) {
        delete batterySymbol_;
        batterySymbol_ = new SymbolView(theme_, batterySymbolName(*facts.batteryPercent), 10, ColourRole::accent);
        batterySymbol_->setBox({11, 10});
        static_cast<QHBoxLayout*>(battery_->layout())->insertWidget(0, batterySymbol_, 0, Qt::AlignVCenter);
        batteryText_->setText(QString::number(*facts.batteryPercent) + u'%');
    }
    setAccessibleName(facts.accessibleLabel());
}

void DeviceCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintFocusRing(painter, QRectF(rect()).adjusted(4, 4, -4, -4), 7);
}

} // namespace nimbrel
