#pragma once

#include "base/Clock.h"
#include "model/LinkState.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>

namespace nimbrel {

class SymbolView;
class TextLabel;
class Theme;

// One line saying whether the phone's link is up, coming back or down, and,
// while it is not up, how long ago the phone was last heard from. It follows
// the two values it reads; the age moves every 30 s on the clock, and only
// while it shows: hidden, no timer runs.
class LinkStatusBadge : public QWidget {
    Q_OBJECT
public:
    struct Source {
        std::function<LinkState()> state;
        std::function<std::optional<QDateTime>()> lastHeardAt;
    };
    static constexpr std::chrono::seconds refresh {30};

    LinkStatusBadge(Theme& theme, Clock& clock, Source source, QWidget* parent = nullptr);
    ~LinkStatusBadge() override;

    // "Connected", "Reconnecting…", "Offline": shown as they are, never looked up.
    static QString stateLabel(LinkState state);
    // "· last heard 5m ago".
    static QString suffixText(const QDateTime& lastHeardAt, const QDateTime& now);

    QString label() const;
    // Empty while none shows.
    QString suffix() const;
    bool isRefreshing() const { return tick_ != nullptr; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void follow();
    void showAge();

    Clock& clock_;
    Source source_;
    SymbolView* dot_ = nullptr;
    TextLabel* label_ = nullptr;
    TextLabel* suffix_ = nullptr;
    std::optional<QDateTime> heardAt_;
    ClockTimerHandle tick_;
};

} // namespace nimbrel
