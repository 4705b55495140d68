#pragma once

#include "model/LinkState.h"
#include "ui/kit/KitButton.h"

#include <QString>

#include <optional>

namespace nimbrel {

class ConnectionService;

// What the sidebar's card says about the paired phone.
struct DeviceCardFacts {
    bool deviceConnected = false;
    std::optional<QString> deviceName;
    LinkState linkState = LinkState::offline;
    std::optional<qint64> batteryPercent; // only after a battery report

    enum class Dot { secondary, accent, orange };
    QString nameLine() const;
    QString statusText() const;
    Dot dot() const;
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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class StatusDot;
};

} // namespace nimbrel
