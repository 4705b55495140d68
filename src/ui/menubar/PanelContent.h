#pragma once

#include "base/Clock.h"
#include "model/CallEvent.h"
#include "model/MenuBarTab.h"
#include "model/MessageThread.h"
#include "model/PhoneNotification.h"
#include "ui/kit/ThemedWidget.h"
#include "ui/menubar/KeyedSources.h"
#include "ui/menubar/PanelContext.h"

#include <functional>
#include <optional>

namespace nimbrel {

class KeyedList;
class PanelTabSegment;
class TextLabel;

// Everything inside the tray panel: the phone's status with Reconnect and
// Settings, then either the call banner, the tabs and the feed of the chosen
// tab, or a prompt to pair; and a footer that opens the main window, expands
// or collapses the feeds, and quits. Removing a conversation here shows an
// Undo for 5 s.
class PanelContent : public ThemedWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> openMainWindow;
        std::function<void()> openSettings;
        std::function<void()> openPairing;
        std::function<void()> quit;
    };
    struct HiddenUndo {
        QString id;
        QString name;
        friend bool operator==(const HiddenUndo&, const HiddenUndo&) = default;
    };

    static constexpr int panelWidth = 400;
    static constexpr int expandedLimit = 8;
    static constexpr int collapsedLimit = 3;
    static constexpr int feedViewport = 400;
    static constexpr auto undoTime = std::chrono::seconds(5);

    PanelContent(const PanelContext& context, Actions actions, QWidget* parent = nullptr);

    MenuBarTab tab() const { return tab_.peek(); }
    void selectTab(MenuBarTab tab) { tab_.set(tab); }
    bool isExpanded() const;
    void toggleExpanded();
    void hideFromPanel(const MessageThread& thread);
    void undoHide();
    void requestReconnect();
    const std::optional<HiddenUndo>& recentlyHidden() const { return recentlyHidden_.peek(); }

    // Lays the feed out and gives it the height it wants, at most the
    // viewport while expanded, and less again so the whole content fits in
    // `maximumHeight` (the screen less its docks): the feed scrolls then.
    // Below `leastHeight` the feed takes the room left over, under its rows.
    void fit(int maximumHeight, int leastHeight = 0);
    // The height `fit` gives the tallest of the tabs not chosen, each laid out
    // in turn before the panel shows; the chosen tab is chosen again after.
    // Kept while what the feeds hold stays as it was.
    int tallestOtherTabHeight(int maximumHeight);
    // Whether that height still holds for the tab chosen and what the feeds hold.
    bool othersMeasured() const;

    KeyedList* feed(MenuBarTab tab) const;
    PanelTabSegment* segment(MenuBarTab tab) const;
    QWidget* undoToast() const { return toast_; }

    static QString overflowText(qsizetype count);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    layout::Item header();
    layout::Item pairedBody();
    layout::Item notPairedPrompt();
    layout::Item callBanner();
    layout::Item tabBar();
    layout::Item footer();
    layout::Item feedOf(MenuBarTab tab);
    QWidget* makeRow(MenuBarTab tab, const QString& key);
    QWidget* makeToast();
    void placeToast();
    int shownLimit() const;
    int naturalHeight() const;
    void settleBindings();
    void setListHeight(KeyedList* list, int height);

    PanelContext context_;
    Actions actions_;
    Observable<MenuBarTab> tab_ {MenuBarTab::notifications};
    Observable<std::optional<HiddenUndo>> recentlyHidden_;
    KeyedSources<PhoneNotification> notifications_;
    KeyedSources<MessageThread> threads_;
    KeyedSources<CallEvent> calls_;
    KeyedList* feeds_[3] = {};
    PanelTabSegment* segments_[3] = {};
    struct OthersMeasured {
        MenuBarTab chosen;
        int room;
        int height;
    };
    bool feedsChanged_ = true;
    std::optional<OthersMeasured> othersMeasured_;
    QWidget* toast_ = nullptr;
    ClockTimerHandle toastTimer_;
};

} // namespace nimbrel
