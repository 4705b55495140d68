#pragma once

#include "model/DeviceStatus.h"
#include "model/LinkState.h"
#include "ui/kit/KitButton.h"
#include "ui/kit/ThemedWidget.h"

#include <functional>
#include <optional>

namespace nimbrel {

class ConnectionService;

// What the rail shows for the phone, from the hub's values.
struct RailFacts {
    std::optional<DeviceStatus> device;
    LinkState linkState = LinkState::offline;
    bool isReachable = false;
    bool isSharingFiles = false;

    QString batterySymbolName() const;
    bool batteryLit() const;
    QString batteryDescription() const;
    bool isPhoneWiFiUp() const;
    QString wifiDescription() const;
    qint64 litBars() const;
    QString cellularDescription() const;

    bool canRing() const { return linkState == LinkState::connected; }
    bool canSendFiles() const { return isReachable && !isSharingFiles; }
    bool canCompose() const { return isReachable; }

    static RailFacts of(const ConnectionService& hub);
};

// A round quick action: always takes the click, and acts only when it can,
// drawn at 0.6 when it cannot.
class RailButton : public KitButton {
    Q_OBJECT
public:
    RailButton(Theme& theme, QString symbol, const QString& accessibleName, std::function<void()> action,
               QWidget* parent = nullptr);

    void setCanAct(bool canAct, const QString& tooltip);
    bool canAct() const { return canAct_; }
    QSize sizeHint() const override { return {32, 32}; }
    bool hitButton(const QPoint& at) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    bool canAct_ = true;
};

// A status badge: a glyph on a circle, or the four signal bars, with its
// description as tooltip and accessible name.
class RailBadge : public ThemedWidget {
    Q_OBJECT
public:
    explicit RailBadge(Theme& theme, QWidget* parent = nullptr);

    void showGlyph(const QString& symbol, bool lit, const QString& description);
    void showBars(qint64 lit, const QString& description);
    QString symbol() const { return symbol_; }
    bool isLit() const { return lit_; }
    qint64 litBars() const { return bars_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_; // empty for the bars
    bool lit_ = false;
    qint64 bars_ = 0;
};

// The 56-point column at the window's right edge: battery, Wi-Fi and
// cellular badges, a hairline, then ring, send files, new message and
// settings, spread over its height until they would drift apart, then centred.
class StatusRail : public ThemedWidget {
    Q_OBJECT
public:
    static constexpr int columnWidth = 56;
    struct Actions {
        std::function<void()> ring;
        std::function<void()> sendFiles;
        std::function<void()> newMessage;
        std::function<void()> openSettings;
    };

    StatusRail(Theme& theme, ConnectionService& hub, Actions actions, QWidget* parent = nullptr);

    RailBadge* battery() const { return battery_; }
    RailBadge* wifi() const { return wifi_; }
    RailBadge* cellular() const { return cellular_; }
    RailButton* ringButton() const { return ring_; }
    RailButton* sendFilesButton() const { return send_; }
    RailButton* newMessageButton() const { return compose_; }
    RailButton* settingsButton() const { return settings_; }
    QRect hairlineRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RailBadge* battery_;
    RailBadge* wifi_;
    RailBadge* cellular_;
    RailButton* ring_;
    RailButton* send_;
    RailButton* compose_;
    RailButton* settings_;
};

} // namespace nimbrel
