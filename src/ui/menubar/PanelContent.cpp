/*
 * Lays out the tray panel: status header, call banner, tabs with their feeds, footer and a
 * floating undo toast. Clicks change tab_, the expanded setting or recentlyHidden_; bindings that
 * read these and the hub's state refill the feeds and report through context_ that the size may
 * have changed. Heights are set in fit, which measures the chosen feed against the room it is
 * given. tallestOtherTabHeight borrows tab_ and fit to measure the other tabs, and must run
 * settleBindings between the two, or a tab just chosen would be measured without its rows.
 */
#include "ui/menubar/PanelContent.h"

#include "base/ObservedSettings.h"
#include "hub/ConnectionService.h"
#include "model/MenuBarPresentation.h"
#include "state/CallerDisplay.h"
#include "ui/kit/AppearanceModel.h"
#include "ui/kit/ConsoleBlocks.h"
#include "ui/kit/Layout.h"
#include "ui/kit/LazyShownWhile.h"
#include "ui/kit/PanelSurface.h"
#include "ui/kit/StatusColors.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/Theme.h"
#include "ui/menubar/PanelCallRow.h"
#include "ui/menubar/PanelMessageRow.h"
#include "ui/menubar/PanelNotificationRow.h"
#include "ui/menubar/PanelRowFrame.h"
#include "ui/menubar/PanelStatusLine.h"
#include "ui/menubar/PanelTabBar.h"
#include "ui/menubar/IconLook.h"

#include <QVBoxLayout>

namespace nimbrel {

namespace {
using namespace layout;

constexpr TextStyle captionStyle {10, QFont::Normal};
constexpr TextStyle calloutStyle {11, QFont::Normal};
constexpr TextStyle callerStyle {11, QFont::DemiBold};
constexpr TextStyle eyebrowStyle {9, QFont::DemiBold};
constexpr TextStyle chipStyle {9, QFont::Normal};
const QString expandedKey = QStringLiteral("menuBarPanelExpanded");

// The enum's value is the slot in feeds_ and segments_, so a new tab needs its place in both.
int indexOf(MenuBarTab tab)
{
    return int(tab);
}

// A row that changed shape this turn (a reply opened or closed) passes its
// new size up one level per turn; here every level takes it at once, the
// innermost first. A layout nothing changed in since it last ran is left as
// it is: each that runs marks the one around it to run again.
void settleLayouts(QWidget* root)
{
    std::vector<std::pair<int, QLayout*>> layouts;
    // Counts the steps up to root: a child of root has depth 1, its child 2.
    const auto depthOf = [root](const QWidget* widget) {
        int depth = 0;
        for (; widget && widget != root; widget = widget->parentWidget())
            ++depth;
        return depth;
    };
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (widget->layout())
            layouts.emplace_back(depthOf(widget), widget->layout());
    }
    // Deepest first, so a holder is laid out after everything inside it has its new size. Widgets
    // of equal depth do not contain each other, so their order does not matter.
    std::sort(layouts.begin(), layouts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [depth, inner] : layouts)
        inner->activate();
    // findChildren leaves out root itself, and its layout depends on all the others, so it runs
    // last.
    if (root->layout())
        root->layout()->activate();
}

} // namespace

QString PanelContent::overflowText(qsizetype count)
{
    return tr("+%1 more in Nimbrel").arg(count);
}

PanelContent::PanelContent(const PanelContext& context, Actions actions, QWidget* parent)
    : ThemedWidget(context.theme, parent)
    , context_(context)
    , actions_(std::move(actions))
{
    setFixedWidth(panelWidth);
    ConnectionService& hub = context.hub;
    build(context.theme,
          column({}, header(), divider(),
                 shownWhile([&hub] { return hub.state().isConnected(); }, pairedBody()),
                 lazyShownWhile([&hub] { return !hub.state().isConnected(); }, [this] { return notPairedPrompt(); }),
                 divider(), footer()),
          this);
    // Made apart from the column above, so the toast floats over the content and takes no part in
    // naturalHeight.
    toast_ = makeToast();
    // What changes the content's shape asks for a refit: the tab, pairing, a call ringing.
    bind(this, [this, &hub] {
        (void)tab_.get();
        (void)hub.state().isConnected();
        (void)hub.state().telephony.get().currentCall.has_value();
        (void)hub.state().isReachable.get();
        // The reads above are the triggers; whatever the receiver of the report reads must not
        // become one too.
        Untracked untracked;
        context_.report({PanelSizingReason::measuredFeedHeight, true});
    });
    // What the feeds hold: the other tabs are measured again after a change.
    bind(this, [this, &hub] {
        (void)hub.visibleNotifications();
        (void)hub.state().threads.get();
        (void)hub.state().contacts.get();
        (void)hub.state().telephony.get();
        (void)isExpanded();
        // Set before the report, so a receiver that asks othersMeasured at once already gets
        // false.
        feedsChanged_ = true;
        Untracked untracked;
        context_.report({PanelSizingReason::feedsChanged, false});
    });
    // Every change of the expanded state is reported; the first reading is not.
    auto wasExpanded = std::make_shared<bool>(isExpanded());
    // The last value lives in a shared pointer because the lambda is run again and again and has
    // to remember it between runs.
    bind(this, [this, wasExpanded] {
        const bool now = isExpanded();
        if (now == *wasExpanded)
            return;
        *wasExpanded = now;
        // Only the expanded state may start this binding, not what the lists or the receiver read.
        Untracked untracked;
        for (KeyedList* list : feeds_) {
            // A slot stays null until its tab is first shown; that feed takes the current state
            // when it is made.
            if (list)
                list->setScrolls(now);
        }
        // Closes the pair that toggleExpanded opens with footerChevronBefore; the request to refit
        // comes after it. A change of the setting made elsewhere arrives here too, without the
        // first half of the pair.
        context_.report({PanelSizingReason::footerChevronAfter, false});
        context_.report({PanelSizingReason::measuredFeedHeight, true});
    });
}

// With nothing stored the panel counts as expanded.
bool PanelContent::isExpanded() const
{
    return context_.settings.flag(expandedKey).value_or(true);
}

// Both the rows made and the overflow line go by this number, so shown rows and "+N more" add up
// to the whole list.
int PanelContent::shownLimit() const
{
    return isExpanded() ? expandedLimit : collapsedLimit;
}

// The report goes out before the write, while the receiver can still see the old state. The write
// then starts the binding in the constructor, which sends the rest.
void PanelContent::toggleExpanded()
{
    context_.report({PanelSizingReason::footerChevronBefore, false});
    context_.settings.store().setFlag(expandedKey, !isExpanded());
}

// Hides the thread on this side and offers an undo. The record holds its own id and name, so
// neither the toast nor the undo needs the thread to be listed still.
void PanelContent::hideFromPanel(const MessageThread& thread)
{
    const QString name = context_.hub.resolvedContact(thread).name;
    context_.hub.phone().command(device_command::HideThreadLocally {thread.id});
    const HiddenUndo record {thread.id, name};
    recentlyHidden_.set(record);
    // Each record keeps its toast for its own 5 s.
    toastTimer_ = context_.hub.clock().schedule(undoTime, this, [this, record] {
        // A second hide replaces the record; the comparison keeps a timer from clearing a toast it
        // was not started for. Hide A, then B two seconds later: A's time running out must leave
        // B's toast alone.
        if (recentlyHidden_.peek() == record)
            recentlyHidden_.set(std::nullopt);
    });
}

// Does nothing once the record is gone, as after the toast's time has run out. Clearing the record
// is what takes the toast away, through the binding in makeToast.
void PanelContent::undoHide()
{
    const auto record = recentlyHidden_.peek();
    if (!record)
        return;
    context_.hub.phone().command(device_command::UnhideThreadLocally {record->id});
    // Dropped with the record, so that hiding the same thread again gets a full new term: an equal
    // record would pass the timer's comparison.
    toastTimer_.reset();
    recentlyHidden_.set(std::nullopt);
}

void PanelContent::requestReconnect()
{
    context_.hub.phone().command(device_command::ReconnectNow {});
}

Item PanelContent::header()
{
    ConnectionService& hub = context_.hub;
    ObservedSettings& settings = context_.settings;
    Theme& theme = context_.theme;
    // Called inside follow below, so the line is redrawn when the hub's state or the icon setting
    // changes.
    const auto label = [&hub, &settings] { return hub.menuBarLabel(observedIconStyle(settings)); };
    return row(
        {.spacing = 10, .horizontal = 18, .vertical = 12},
        widget<PanelStatusLine>([](Theme& theme) { return new PanelStatusLine(theme); })
            .follow([label, &theme](PanelStatusLine* line) {
                const MenuBarPresentation::Label now = label();
                const bool gradient = theme.appearance().gradientEnabled();
                // Being offline outranks the theme: the symbol is then secondary whether or not
                // the gradient is on. Online, it takes the primary text colour over a gradient and
                // the accent otherwise.
                line->show(shownSymbol(now),
                           !now.isOnline ? theme.palette().secondaryText()
                           : gradient    ? theme.palette().primaryText()
                                         : theme.accent(),
                           now.statusText, now.detailText);
            })
            .stretch(1),
        lazyShownWhile([&hub] { return hub.state().isConnected() && !hub.state().isReachable.get(); },
                       [this] {
                           // Offered only while a phone is paired but out of reach; with none
                           // paired, the prompt in the body takes its place.
                           return borderedButton({.title = tr("Reconnect"), .symbol = QStringLiteral("arrow.clockwise"),
                                                  .style = chipStyle},
                                                 [this] { requestReconnect(); })
                               .tooltip(tr("Try to reconnect to your phone now"))
                               .align(Qt::AlignVCenter);
                       })
            .align(Qt::AlignVCenter),
        iconButton({.symbol = QStringLiteral("gearshape"), .points = 13, .box = {24, 24}}, tr("Settings"),
                   [this] { actions_.openSettings(); })
            .tooltip(tr("Open Nimbrel Settings"))
            .align(Qt::AlignVCenter));
}

Item PanelContent::pairedBody()
{
    ConnectionService& hub = context_.hub;
    // All three feeds stand in the column, but each shows itself only while tab_ names it, so one
    // at a time takes up height.
    return column({},
                  lazyShownWhile([&hub] { return hub.state().telephony.get().currentCall.has_value(); },
                                 [this] { return callBanner(); }),
                  tabBar(), divider(),
                  feedOf(MenuBarTab::notifications), feedOf(MenuBarTab::messages), feedOf(MenuBarTab::calls));
}

Item PanelContent::notPairedPrompt()
{
    return column({.spacing = 10, .horizontal = 18, .vertical = 12},
                  text(tr("Pair an Android phone in Nimbrel to mirror its notifications, messages, and calls here."),
                       calloutStyle, ColourRole::secondary)
                      .lines(3),
                  actionButton(tr("Open Nimbrel to Pair"), true, [this] { actions_.openPairing(); }));
}

Item PanelContent::callBanner()
{
    ConnectionService& hub = context_.hub;
    Theme& theme = context_.theme;
    const auto green = [&theme] { return status_colors::green(theme.isDark()); };
    // Mute acts on the phone, so it needs one in reach and a call that is not a preview. Dismiss
    // has no such condition and stays usable when the phone is out of reach.
    Item card = row(
        {.spacing = 10, .padding = 12},
        symbol(QStringLiteral("phone.arrow.down.left.fill"), 15)
            .fixedSize(QSize(24, 20))
            .align(Qt::AlignVCenter)
            .follow([green](SymbolView* view) { view->setColour(green()); }),
        column({.spacing = 2},
               text(tr("Incoming call").toUpper(), eyebrowStyle).colour(green),
               text(QString(), callerStyle).lines(1).text([&hub] {
                   // Reads the call afresh and has to cope with one that has ended: the name is
                   // then empty rather than taken from an empty optional.
                   const auto call = hub.state().telephony.get().currentCall;
                   return call ? callerDisplay(hub.state().contacts.get(), *call).name : QString();
               }))
            .stretch(1)
            .align(Qt::AlignVCenter),
        borderedButton({.title = tr("Mute"), .symbol = QStringLiteral("bell.slash.fill"), .style = chipStyle},
                       [&hub] { hub.muteRinger(); })
            .enabled([&hub] { return hub.state().isReachable.get() && !hub.state().isPreviewCall.get(); })
            .tooltip(tr("Silence the ringer on your phone"))
            .align(Qt::AlignVCenter),
        borderedButton({.symbol = QStringLiteral("xmark"), .style = chipStyle, .accessibleName = tr("Dismiss call")},
                       [&hub] { hub.dismissCurrentCall(); })
            .tooltip(tr("Clear this call alert on this computer"))
            .modify([](BorderedButton* button) { button->setAccessibleDescription(tr("Clears this call alert on this computer")); })
            .align(Qt::AlignVCenter));
    return column({.horizontal = 12, .top = 12, .bottom = 4},
                  glassCard(12, std::move(card), status_colors::green(theme.isDark())));
}

Item PanelContent::tabBar()
{
    ConnectionService& hub = context_.hub;
    std::vector<Item> segments;
    for (MenuBarTab tab : allMenuBarTabs) {
        segments.push_back(
            widget<PanelTabSegment>([tab](Theme& theme) { return new PanelTabSegment(theme, tab); })
                .modify([this, tab](PanelTabSegment* segment) {
                    segments_[indexOf(tab)] = segment;
                    segment->onClick([this, tab] { tab_.set(tab); });
                })
                .follow([this, tab, &hub](PanelTabSegment* segment) {
                    // The badge counts the whole list, not the rows the limit lets through.
                    // Notifications and messages count what is unread, calls every missed one.
                    qint64 count = 0;
                    switch (tab) {
                    case MenuBarTab::notifications:
                        count = PhoneNotification::unreadCount(hub.visibleNotifications());
                        break;
                    case MenuBarTab::messages: count = MessageThread::unreadThreadCount(hub.state().threads.get()); break;
                    case MenuBarTab::calls: count = hub.state().telephony.get().missedCalls.size(); break;
                    }
                    segment->show(tab_.get() == tab, MenuBarPresentation::badgeText(count));
                })
                .stretch(1));
    }
    return stack(Qt::Horizontal, {.spacing = 6, .horizontal = 12, .vertical = 9}, std::move(segments));
}

Item PanelContent::feedOf(MenuBarTab tab)
{
    ConnectionService& hub = context_.hub;
    // The whole list of the tab, counted; only the first rows become rows.
    const auto total = [&hub, tab]() -> qsizetype {
        switch (tab) {
        case MenuBarTab::notifications: return hub.visibleNotifications().size();
        case MenuBarTab::messages: return hub.state().threads.get().size();
        case MenuBarTab::calls: break;
        }
        return hub.state().telephony.get().missedCalls.size();
    };
    // Never below zero: if the limit were 5, 12 entries would give 7 and 3 entries would give 0,
    // which hides the overflow line.
    const auto overflow = [this, total] { return std::max<qsizetype>(0, total() - shownLimit()); };
    const auto emptyText = [&hub, tab] {
        switch (tab) {
        case MenuBarTab::notifications: return tr("No notifications.");
        case MenuBarTab::messages: return tr("No conversations.");
        case MenuBarTab::calls: break;
        }
        // While a call rings, "No recent calls." would contradict the banner above, so the text
        // speaks of missed calls only.
        return hub.state().telephony.get().currentCall ? tr("No missed calls.") : tr("No recent calls.");
    };
    Item list = keyedList({.make = [this, tab](const QString& key) { return makeRow(tab, key); }})
                    .modify([this, tab](KeyedList* list) {
                        // Registered here for fit and for the expanded binding, which reach the
                        // list through this slot.
                        feeds_[indexOf(tab)] = list;
                        list->setScrolls(isExpanded());
                        // Stands in for the height of rows not built yet, so it affects
                        // contentHeight until they are.
                        list->setEstimatedRowHeight(56);
                        // The height is fixed vertically because setListHeight decides it, not the
                        // layout.
                        list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
                    })
                    .follow([this, tab, &hub](KeyedList* list) {
                        const int limit = shownLimit();
                        QList<QString> keys;
                        // Another tab's feed holds no rows: they are made when it is chosen.
                        if (tab_.get() == tab) {
                            switch (tab) {
                            case MenuBarTab::notifications:
                                // mid takes the whole list when it is shorter than the limit. The
                                // store is updated with the same cut, so each key handed on has a
                                // source there.
                                keys = notifications_.update(hub.visibleNotifications().mid(0, limit));
                                break;
                            case MenuBarTab::messages:
                                keys = threads_.update(hub.state().threads.get().mid(0, limit));
                                break;
                            case MenuBarTab::calls:
                                keys = calls_.update(hub.state().telephony.get().missedCalls.mid(0, limit));
                                break;
                            }
                        }
                        Untracked untracked;
                        // Has to follow the update above: makeRow looks up the source by key in
                        // that store. An empty set of keys, as for a tab not chosen, lets the rows
                        // go.
                        list->setKeys(keys);
                        context_.report({PanelSizingReason::measuredFeedHeight, true});
                    });
    // Each part is made when first shown: the other tabs', the empty text, the overflow line.
    return lazyShownWhile([this, tab] { return tab_.get() == tab; }, [total, overflow, emptyText, list] {
        // The empty text and the list exclude each other by total; the overflow line can appear
        // only below a list that has rows.
        return column({},
                      lazyShownWhile([total] { return total() == 0; },
                                     [emptyText] {
                                         return column({.horizontal = 18, .vertical = 12},
                                                       text(QString(), calloutStyle, ColourRole::secondary)
                                                           .text(emptyText));
                                     }),
                      shownWhile([total] { return total() > 0; }, list),
                      lazyShownWhile([overflow] { return overflow() > 0; }, [overflow] {
                          return column({.horizontal = 18, .vertical = 6},
                                        text(QString(), captionStyle, ColourRole::secondary).text([overflow] {
                                            return overflowText(overflow());
                                        }));
                      }));
    });
}

// Makes the widget for one key of a feed, or returns null when the tab's store has no source for
// it. Message and call rows get a PanelRowFrame around them; a notification row goes out as it is.
QWidget* PanelContent::makeRow(MenuBarTab tab, const QString& key)
{
    QWidget* row = nullptr;
    switch (tab) {
    case MenuBarTab::notifications:
        // Padded over its hairline itself.
        if (auto source = notifications_.source(key))
            return new PanelNotificationRow(context_, source, notifications_.memory(key));
        break;
    case MenuBarTab::messages:
        if (auto source = threads_.source(key)) {
            row = new PanelMessageRow(context_, source, threads_.memory(key), [this, source] {
                // Reads the thread at the moment of the click, not as it was when the row was
                // made.
                hideFromPanel(source->peek());
            });
        }
        break;
    case MenuBarTab::calls:
        if (auto source = calls_.source(key))
            row = new PanelCallRow(context_, source);
        break;
    }
    if (row == nullptr)
        return nullptr;
    return new PanelRowFrame(context_.theme, row);
}

Item PanelContent::footer()
{
    ConnectionService& hub = context_.hub;
    // The chevron stands between two spacers. With no phone paired it goes together with the
    // second, and the first still pushes Quit to the far end.
    return row({.spacing = 8, .horizontal = 14, .vertical = 10},
               actionButton(tr("Open Nimbrel"), false, [this] { actions_.openMainWindow(); })
                   .tooltip(tr("Open the main Nimbrel window")),
               spacer(),
               shownWhile([&hub] { return hub.state().isConnected(); },
                          row({.spacing = 8},
                              iconButton({.symbol = QStringLiteral("chevron.up"), .points = 11, .box = {30, 26}},
                                         tr("Collapse panel"), [this] { toggleExpanded(); })
                                  .follow([this](IconButton* button) {
                                      const bool expanded = isExpanded();
                                      // Symbol, name and tooltip change together, so what a screen
                                      // reader says matches the arrow.
                                      button->setFace({.symbol = expanded ? QStringLiteral("chevron.up")
                                                                          : QStringLiteral("chevron.down"),
                                                       .points = 11, .box = {30, 26}},
                                                      expanded ? tr("Collapse panel") : tr("Expand panel"));
                                      button->setToolTip(expanded ? tr("Collapse the panel") : tr("Expand the panel"));
                                  }),
                              spacer())),
               actionButton(tr("Quit"), false, [this] { actions_.quit(); }).tooltip(tr("Quit Nimbrel")));
}

QWidget* PanelContent::makeToast()
{
    auto* host = new QWidget(this);
    host->setAttribute(Qt::WA_TranslucentBackground);
    auto* stack = new QVBoxLayout(host);
    stack->setContentsMargins(0, 0, 0, 0);
    bind(host, [this, host, stack] {
        // This read is the binding's one trigger; the rebuilding below runs untracked.
        const auto record = recentlyHidden_.get();
        Untracked untracked;
        // A layout item does not own its widget, so both are deleted. Emptying first means that a
        // second hide replaces the toast instead of stacking another.
        while (QLayoutItem* item = stack->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        if (record) {
            stack->addWidget(new Toast(context_.theme, QStringLiteral("trash"),
                                       tr("Deleted \u201c%1\u201d").arg(record->name), tr("Undo"),
                                       [this] { undoHide(); }));
        }
        host->setVisible(record.has_value());
        // Placed after the new toast is in the layout, since the position comes from its size
        // hint, then raised above the content it overlaps.
        placeToast();
        host->raise();
    });
    return host;
}

void PanelContent::placeToast()
{
    // toast_ is assigned only when makeToast has returned, so a call before that has nothing to
    // place.
    if (!toast_)
        return;
    // Leaves at least 14 on either side and 12 below. In a panel 360 wide, a toast with a hint of
    // 400 would be cut to 332 and start at 14.
    const QSize size = toast_->sizeHint().boundedTo(QSize(panelWidth - 28, 200));
    toast_->setGeometry((panelWidth - size.width()) / 2, height() - size.height() - 12, size.width(), size.height());
}

void PanelContent::resizeEvent(QResizeEvent*)
{
    // The toast hangs from the bottom edge, so a new height moves it.
    placeToast();
}

// Sets the list's height and then the panel's, at most maximumHeight and at least leastHeight;
// where the two conflict, the maximum wins. Expects the bindings to have run for the chosen tab,
// since it measures the rows the list has now.
void PanelContent::fit(int maximumHeight, int leastHeight)
{
    leastHeight = std::min(leastHeight, maximumHeight);
    KeyedList* list = feeds_[indexOf(tab_.peek())];
    // An unpaired panel, an empty tab or a feed not made yet has no list to size, and only the
    // last line applies.
    if (list && list->isVisibleTo(this)) {
        // Measured at the most it may show: the rows in sight are built and
        // their heights known; those beyond count as estimated, and make the
        // feed scroll anyway. Never shrunk to nothing on the way: rows out of
        // sight are let go. A feed showing all its rows at the height it
        // holds (the panel reopened) knows them all already.
        for (const QString& key : list->keys()) {
            if (QWidget* row = list->rowWidget(key))
                settleLayouts(row);
        }
        // Equal minimum and maximum mean that setListHeight has fixed it, and the equal actual
        // height that the layout has followed.
        const bool holdsItsHeight = list->minimumHeight() == list->maximumHeight() && list->height() == list->maximumHeight();
        if (holdsItsHeight)
            list->layoutNow();
        if (!holdsItsHeight || list->contentHeight() > list->height()) {
            setListHeight(list, std::max(1, isExpanded() ? std::min(feedViewport, maximumHeight) : maximumHeight));
            list->layoutNow();
        }
        const int wanted = list->contentHeight();
        // What header, tabs, footer and the like take, got by subtracting the list's height just
        // set. With 400 for the list and 520 in all, rest is 120.
        const int rest = naturalHeight() - list->maximumHeight();
        // Say rest is 120, feedViewport 400 and maximumHeight 600. Expanded with 700 wanted, the
        // list gets 400; collapsed with 500 wanted, it gets 480, the room that is left.
        const int height = std::max(0, std::min(isExpanded() ? std::min(wanted, feedViewport) : wanted,
                                                maximumHeight - rest));
        // A collapsed feed scrolls only when it was cut short, as with 480 of 500 above.
        list->setScrolls(isExpanded() || height < wanted);
        // Spare height goes to the list, so the footer stays at the bottom. With rest 120, height
        // 200 and leastHeight 400, the list grows by 80 to 280.
        setListHeight(list, height + std::max(0, leastHeight - rest - height));
    }
    setFixedHeight(std::max(std::min(naturalHeight(), std::max(1, maximumHeight)), leastHeight));
}

// Holds for the tab that was chosen at the time, because that one was left out of the measuring.
// The room is compared separately in tallestOtherTabHeight.
bool PanelContent::othersMeasured() const
{
    return !feedsChanged_ && othersMeasured_ && othersMeasured_->chosen == tab_.peek();
}

// Really switches through the other tabs and fits each, so after a fresh measurement this widget
// keeps the height of the last one until fit runs for the chosen tab. A repeated call with the
// same room answers from othersMeasured_.
int PanelContent::tallestOtherTabHeight(int maximumHeight)
{
    const MenuBarTab chosen = tab_.peek();
    if (othersMeasured() && othersMeasured_->room == maximumHeight)
        return othersMeasured_->height;
    int tallest = 0;
    for (MenuBarTab tab : allMenuBarTabs) {
        if (tab == chosen)
            continue;
        tab_.set(tab);
        // tab_ alone changes nothing yet; the rows and the visible feed follow only when the
        // bindings have run.
        settleBindings();
        fit(maximumHeight);
        tallest = std::max(tallest, height());
    }
    // Put back and settled before returning, so the chosen tab has its rows again.
    tab_.set(chosen);
    settleBindings();
    // Cleared only after the last settling, since a binding flushed there may have set it.
    feedsChanged_ = false;
    othersMeasured_ = OthersMeasured {chosen, maximumHeight, tallest};
    return tallest;
}

void PanelContent::settleBindings()
{
    // A feed shown for the first time makes its parts, with bindings of their own.
    for (bool ran = true; ran;) {
        // Passes repeat until one finds nothing pending. The first may build a feed, the second
        // runs that feed's new bindings, the third ends it. Bindings that kept waking each other
        // would never let it end.
        ran = false;
        for (Binding* binding : findChildren<Binding*>()) {
            if (binding->isPending()) {
                binding->flush();
                ran = true;
            }
        }
    }
    // A window not yet shown measures what it showed last until its layouts run again.
    for (QLayout* stack : findChildren<QLayout*>())
        stack->invalidate();
    settleLayouts(this);
}

// Every change of a list's height in fit goes through here, because naturalHeight is read straight
// afterwards and would otherwise return the old total.
void PanelContent::setListHeight(KeyedList* list, int height)
{
    list->setFixedHeight(height);
    // The holders between it and here measure afresh now, not on the next
    // turn; a height that did not change leaves them as they are.
    for (QWidget* holder = list->parentWidget(); holder; holder = holder->parentWidget()) {
        // Goes from the inside out, so each holder sees the new size of the one within it.
        if (QLayout* stack = holder->layout())
            stack->activate();
        // Stops at the panel's content; the window around it is not laid out from here.
        if (holder == this)
            break;
    }
}

int PanelContent::naturalHeight() const
{
    // Wrapped texts take the lines they need at the panel's width.
    QLayout* stack = layout();
    // A plain size hint does not know the width, so a text that wraps to three lines could be
    // counted too low. Needs the layout that build makes in the constructor.
    return stack->hasHeightForWidth() ? stack->totalHeightForWidth(panelWidth) : stack->sizeHint().height();
}

// Null until the tab has been shown for the first time, so callers have to check.
KeyedList* PanelContent::feed(MenuBarTab tab) const
{
    return feeds_[indexOf(tab)];
}

PanelTabSegment* PanelContent::segment(MenuBarTab tab) const
{
    return segments_[indexOf(tab)];
}

} // namespace nimbrel

