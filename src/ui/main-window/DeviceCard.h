#pragma once

#include "model/LinkState.h"
#include "ui/kit/KitButton.h"

#include <QColor>
#include <QString>

#include <optional>

namespace nimbrel {

class ConnectionService;
class SymbolView;

// What the sidebar's card says about the paired phone.
struct DeviceCardFacts {
    bool deviceConnected = false;
    std::optional<QString> deviceName;
    LinkState linkState = LinkState::offline;
    std::optional<qint64> batteryPercent; // only after a battery report

    QString nameLine() const;
    QString statusText() const;
    // The status dot's colour; none for the secondary text's.
    std::optional<QColor> dotColour(bool dark) const;
    bool showsBattery() const { return deviceConnected && batteryPercent.has_value(); }
    QString accessibleLabel() const;

    static DeviceCardFacts of(const ConnectionService& hub);
};

// The top of the sidebar: the phone chip, its name and link state and the
// battery; a click opens Pairing.
class DeviceCard : public KitButton {
    Q_OBJECT
public:
    DeviceCard(Theme& theme, ConnectionService& hub, QWidget* parent = nullptr);

    SymbolView* statusDot() const { return dot_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SymbolView* dot_ = nullptr;
};

} // namespace nimbrel
