#pragma once

#include "model/PairingState.h"
#include "ui/kit/ThemedWidget.h"

#include <functional>

namespace nimbrel {

// One found phone: its symbol, name and maker, and a chevron. It takes no
// focus: the list around it is the one stop, and draws its ring here, in the
// desktop's highlight, while the keyboard is on this phone.
class FoundDeviceRow : public ThemedWidget {
    Q_OBJECT
public:
    static constexpr int ringOutset = 4;

    FoundDeviceRow(Theme& theme, const DiscoveredDevice& device, std::function<void()> onChoose,
                   QWidget* parent = nullptr);

    void setRingShown(bool shown);
    bool ringShown() const { return ring_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onChoose_;
    bool ring_ = false;
};

// The found list's one keyboard stop, a clear layer over the rows that lets
// the mouse through to them. A screen reader hears it as one element, the
// phone under the ring as its value, and only while it holds the keyboard:
// the rows stand for the phones otherwise.
class FoundListKeys : public QWidget {
    Q_OBJECT
public:
    explicit FoundListKeys(QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString value() const { return value_; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void announceShown();

    QString value_;
};

// The phone the keyboard is on: the one last moved to or clicked while it is
// listed, else the first; empty for an empty list.
QString currentPhoneId(const QList<DiscoveredDevice>& devices, const std::optional<QString>& keyboardPhone);

} // namespace nimbrel
