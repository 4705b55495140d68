#pragma once

#include "base/Clock.h"
#include "model/AppSection.h"
#include "model/DeviceStatus.h"
#include "model/ShareOutcomeReason.h"
#include "ui/kit/ConsoleBlocks.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantAnimation>

#include <functional>
#include <optional>

namespace nimbrel {

class Theme;

struct ToastContent {
    QString symbol;
    QString text;
    std::optional<AppSection> action; // the section "Show" opens; none: no button
    friend bool operator==(const ToastContent&, const ToastContent&) = default;
};

// The one short-lived banner at the foot of the main window: a new toast
// replaces the old at once and gets its full lifetime, 4 s with a "Show"
// button and 2.2 s without. A toast without a button lets clicks through.
class Toasts : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds lifetimeWithAction {4000};
    static constexpr std::chrono::milliseconds lifetimeWithoutAction {2200};
    static constexpr int gapBelow = 22;
    static constexpr int shiftRight = 72;

    Toasts(Theme& theme, Clock& clock, QWidget* host, std::function<void(AppSection)> openSection);

    void show(ToastContent content);
    const std::optional<ToastContent>& current() const { return current_; }
    Toast* widget() const { return widget_; }
    // The toast is still sliding in or out.
    bool isMoving() const { return motion_.state() == QAbstractAnimation::Running; }

    static QString ringText(const std::optional<DeviceStatus>& device);
    static QString photoImportText(qint64 imported, qint64 failed);
    static QString shareOutcomeSymbol(ShareOutcomeReason reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openSection(AppSection section);
    void dismiss();
    void place(qreal shown);

    Theme& theme_;
    Clock& clock_;
    QWidget* host_;
    std::function<void(AppSection)> openSection_;
    std::optional<ToastContent> current_;
    QPointer<Toast> widget_;
    ClockTimerHandle timer_;
    QVariantAnimation motion_;
};

} // namespace nimbrel
