#pragma once

#include "base/Clock.h"
#include "base/Observation.h"
#include "platform/LocalNetwork.h"
#include "ui/kit/ThemedWidget.h"

#include <functional>
#include <optional>

namespace nimbrel {

// What the pane shows while a search has found nothing yet: the longer
// nothing turns up the more help it offers, counted in whole seconds on the
// injected clock from when it comes on screen. From 6 s a checklist of the
// usual causes with Search Again, from 20 s a warning and the help link;
// the count stops there, so nothing wakes the program after.
class SearchingDiagnostics : public ThemedWidget {
    Q_OBJECT
public:
    static constexpr int checklistAt = 6;
    static constexpr int warningAt = 20;

    struct Inputs {
        Clock& clock;
        // Read in a binding: the network item follows it.
        std::function<std::optional<LocalNetwork>()> network;
        std::function<void()> onSearchAgain;
        std::function<void()> onHelp;
        std::optional<int> elapsedOverride = std::nullopt; // one fixed stage, and no counting
    };

    SearchingDiagnostics(Theme& theme, Inputs inputs, QWidget* parent = nullptr);

    int elapsed() const { return inputs_.elapsedOverride.value_or(elapsed_.peek()); }
    bool isCounting() const { return tick_ != nullptr; }
    // The third checklist item: the network named, or the general advice.
    static QString networkDetail(const std::optional<LocalNetwork>& network);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int shownElapsed() const { return inputs_.elapsedOverride.value_or(elapsed_.get()); }
    void restartCount();
    void scheduleTick();
    void searchAgain();

    Inputs inputs_;
    Observable<int> elapsed_ {0};
    ClockTimerHandle tick_;
};

} // namespace nimbrel
