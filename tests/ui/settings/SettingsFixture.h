/*
 * Puts a real settings window over the hub fixture's hub, with test doubles for banners, the
 * update feed, the appearance portal, the shell and the folder chooser. A test sets fields such as
 * `shownUpdater` or `shortcutEverywhere` first, calls `open()` or `openOn()`, then acts through
 * `click()` or the window itself and reads the page back through `named()`, `shownTexts()` or
 * `rowTitles()`. Changes made without a helper that turns the event loop need a `turn()` before
 * the page is read. The screenshot helpers also check that texts fit.
 */
#pragma once

#include "base/ObservedSettings.h"
#include "hub/DesktopNotifier.h"
#include "hub/HubFixture.h"
#include "platform/linux/QtXcbConnection.h"
#include "platform/linux/X11KeyGrab.h"
#include "platform/linux/X11KeymapSource.h"
#include "ui/common/DirectUpdater.h"
#include "ui/common/OpenShortcutController.h"
#include "ui/kit/AppearanceModel.h"
#include "ui/kit/KeyedList.h"
#include "ui/kit/SystemAppearance.h"
#include "ui/kit/TextLabel.h"
#include "ui/kit/Theme.h"
#include "ui/main-window/WindowChecks.h"
#include "ui/settings/SettingsDetail.h"
#include "ui/settings/SettingsRows.h"
#include "ui/settings/SettingsWindow.h"
#include "support/ActiveWindow.h"
#include "support/FakeAppearancePortal.h"
#include "support/RecordingShell.h"

#include <QCoreApplication>
#include <QDir>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace nimbrel::testing {

// Banners a server would show, here only counted: with them the hub reads
// notifications as allowed.
struct ShownBanners final : DesktopBanners {
    void start() override {}
    bool isAvailable() const override { return true; }
    void post(const DesktopBanner&) override {}
    void withdraw(const QString&) override {}
};

// The update feed, fetched only when the test answers.
struct StandInFeed final : UpdateFeedSource {
    int checks = 0;
    std::function<void(UpdateFeedAnswer)> pending;
    void check(const QUrl&, const QByteArray&, std::function<void(UpdateFeedAnswer)> done) override
    {
        ++checks;
        // Holds one callback at a time: a second check before the answer replaces the first one's,
        // which is then never called.
        pending = std::move(done);
    }
    // Empties `pending` before the call, so a callback that starts another check leaves its new
    // callback in place. A check must be pending, since calling an empty std::function throws.
    void answer(UpdateFeedAnswer answer) { std::exchange(pending, {})(std::move(answer)); }
};

// The settings window over a hub of a recording transport, with the hub
// fixture's settings, folders and clock.
// No stock control shows but the detail's own scroll area and its bar.
inline void expectOnlyKitControlsBut(const QWidget& window, const QAbstractScrollArea* detail)
{
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        const bool detailsBar = detail->isAncestorOf(widget) && qobject_cast<const QScrollBar*>(widget);
        // Visibility is judged relative to the window, so a control hidden inside it is skipped
        // whether or not the window itself is on screen.
        if (!widget->isVisibleTo(&window) || widget == detail || detailsBar)
            continue;
        const char* kind = widget->metaObject()->className();
        // className() gives the name of the nearest class with Q_OBJECT, so a kit button without
        // that macro would report its Qt base here and fail.
        if (qobject_cast<const QAbstractButton*>(widget)) {
            EXPECT_TRUE(QByteArray(kind).startsWith("nimbrel::")) << kind;
        }
        if (qobject_cast<const QLabel*>(widget)) {
            EXPECT_TRUE(qobject_cast<const TextLabel*>(widget)) << kind;
        }
        EXPECT_FALSE(qobject_cast<const QAbstractScrollArea*>(widget) && !qobject_cast<const KeyedList*>(widget)) << kind;
    }
}

// Members are built in the order declared and several take references to earlier ones, so
// `observed` and `system` must stay above `appearance`. `window` comes last so that it is
// destroyed first, while all it was given still exists.
struct SettingsFixture : HubFixture {
    ShownBanners banners;
    DesktopNotifier desktopNotifier {banners, settings};
    ObservedSettings observed {settings};
    FakeAppearancePortal portal;
    SystemAppearance system {&portal};
    AppearanceModel appearance {observed, system};
    RecordingShell shell;
    // The folder the chooser answers with; none: cancelled.
    std::optional<QString> folderAnswer;
    int foldersAsked = 0;
    // Answers before the call returns, so a test sets `folderAnswer` ahead of the click that opens
    // the chooser. The lambda keeps `this`, so the fixture must stay where it was built.
    Pickers pickers {.folder = [this](const QString&, std::function<void(std::optional<QString>)> done) {
        ++foldersAsked;
        done(folderAnswer);
    }};
    // Only a view: the unique_ptr handed to the updater owns the feed. It is null until the
    // updater asks for a source, so a test must cause a check before using it.
    StandInFeed* feed = nullptr; // made at the first check
    DirectUpdater* shownUpdater = nullptr; // none: `updater`
    DirectUpdater updater {{.feed = QUrl(QStringLiteral("https://updates.example/nimbrel/feed.json")),
                            .publicKey = QByteArray(32, 'k'),
                            .running = QVersionNumber(1, 0)},
                           clock, settings, [this] {
                               auto made = std::make_unique<StandInFeed>();
                               feed = made.get();
                               return std::unique_ptr<UpdateFeedSource>(std::move(made));
                           }};
    // The open shortcut as the program has it: a grab on the test's display,
    // captioned in the display's layout. False: as in a Wayland session
    // without the portal.
    bool shortcutEverywhere = true;
    // Filled by `open()`, which reads `shortcutEverywhere` at that moment; changing the flag later
    // has no effect on this grab.
    std::unique_ptr<X11KeyGrab> grab;
    std::unique_ptr<OpenShortcutController> openShortcut;
    QList<quint32> raisedByShortcut;
    X11KeymapSource keymap;
    std::unique_ptr<SettingsWindow> window;

    // With `withBanners` false the desktop has no notification server.
    SettingsWindow& open(bool dark = false, bool withBanners = true)
    {
        // Set before `make()`, and `*hub` is taken only after it. With `withBanners` false the
        // notifier is left as the base fixture has it.
        if (withBanners)
            notifier = &desktopNotifier;
        make();
        grab = std::make_unique<X11KeyGrab>(qtXcbConnection(), shortcutEverywhere);
        openShortcut = std::make_unique<OpenShortcutController>(
            *grab, settings, [this](quint32 time) { raisedByShortcut.append(time); });
        // Started and applied before the window is built, so the window is given a controller that
        // has already tried its shortcut.
        openShortcut->setStarted(true);
        openShortcut->apply();
        window = std::make_unique<SettingsWindow>(SettingsWindow::Collaborators {
            .hub = *hub,
            .shell = shell,
            .settings = observed,
            .appearance = appearance,
            .system = system,
            .pickers = pickers,
            .updater = shownUpdater ? shownUpdater : &updater,
            .openShortcut = openShortcut.get(),
            .keymap = &keymap,
        });
        // Forced before the window is shown, so it first appears in the scheme asked for.
        window->theme().forceScheme(dark);
        // EXPECT, not ASSERT, because a fatal assertion does not compile in a function that
        // returns a value.
        EXPECT_TRUE(showActive(*window));
        turn();
        return *window;
    }
    SettingsWindow& openOn(SettingsTab tab, bool dark = false, bool withBanners = true)
    {
        open(dark, withBanners);
        window->select(tab);
        turn();
        return *window;
    }
    void turn()
    {
        // Several passes, because handling one event can queue more, such as a layout after a page
        // is rebuilt. It does not wait, so a timer that is not yet due stays unfired.
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }
    SettingsDetail& detail() const { return *window->detail(); }
    // Asked for afresh on each call, since choosing another tab brings another page. Widgets found
    // on the old page should not be used after that.
    QWidget& page() const { return *detail().page(); }
    int scrolled() const { return detail().verticalScrollBar()->value(); }

    // The one shown widget of the kind with that accessible name.
    template <typename W = QWidget>
    W* named(const QString& name) const
    {
        // Null when nothing matches, so callers assert on the result or expect it to be missing. A
        // widget scrolled out of view still counts as shown, as long as it is built and not
        // hidden.
        W* found = nullptr;
        for (W* widget : page().findChildren<W*>()) {
            if (widget->accessibleName() == name && widget->isVisibleTo(&page())) {
                EXPECT_FALSE(found) << "two shown widgets named " << name.toStdString();
                found = widget;
            }
        }
        return found;
    }
    QStringList shownTexts() const
    {
        QStringList texts;
        // Texts come in the order of the widget tree, which need not be the order on screen.
        for (const TextLabel* label : page().findChildren<TextLabel*>()) {
            if (label->isVisibleTo(&page()) && !label->text().isEmpty())
                texts.append(label->text());
        }
        return texts;
    }
    // Matches a label's whole text, not a part of it.
    bool shows(const QString& text) const { return shownTexts().contains(text); }
    // The titles of the shown rows of the card under `header`, top to bottom.
    QStringList rowTitles(const QString& header) const;
    void click(QWidget* widget)
    {
        // A failed ASSERT leaves only `click()`; the calling test runs on, so later checks may
        // fail as well.
        ASSERT_TRUE(widget);
        ASSERT_TRUE(widget->isEnabled());
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        turn();
    }

    void screenshot(const QString& name)
    {
        turn();
        const QString folder = QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots");
        QDir().mkpath(folder);
        EXPECT_TRUE(window->grab().toImage().save(folder + u'/' + name + QStringLiteral(".png")));
        expectWholeTexts(page(), qPrintable(name));
        // Wrapped texts have every line they need at their width.
        for (const TextLabel* label : page().findChildren<TextLabel*>()) {
            if (label->isVisibleTo(&page()) && label->wordWrap() && !label->text().isEmpty()) {
                // A label 30 pixels high whose text needs 45 at its present width fails here, as
                // its last line would be cut.
                EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                    << qPrintable(name) << ": " << label->text().toStdString();
            }
        }
    }
    // The whole page, below the fold too, over the window's own background.
    void pageShot(const QString& name)
    {
        turn();
        const QString folder = QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots");
        QDir().mkpath(folder);
        // One pixel just right of the sidebar stands for the whole background, which suits only
        // the flat one; the screenshots test calls this without the gradient.
        const QColor background = window->grab().toImage().pixelColor(SettingsWindow::sidebarWidth + 4, 2);
        QImage shot(page().size(), QImage::Format_ARGB32);
        shot.fill(background);
        // DrawChildren alone leaves out the page's own window background, so the filled colour
        // shows through between the widgets.
        page().render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_TRUE(shot.save(folder + u'/' + name + QStringLiteral(".png")));
    }
};

inline QStringList SettingsFixture::rowTitles(const QString& header) const
{
    // A section's card is the first one below its header.
    const TextLabel* title = nullptr;
    for (const TextLabel* label : page().findChildren<TextLabel*>()) {
        if (label->text() == header && label->isVisibleTo(&page()))
            title = label;
    }
    // An unmatched header gives a list that names it, so a comparison in a test fails with a
    // readable reason.
    if (title == nullptr)
        return {QStringLiteral("no section ") + header};
    // The header and the cards may have different parents, so both are measured in page
    // coordinates. With the header's bottom at 120 and cards at 20, 130 and 300, the one at 130 is
    // chosen.
    const int below = title->mapTo(&page(), QPoint(0, title->height())).y();
    SettingsCard* card = nullptr;
    for (SettingsCard* candidate : page().findChildren<SettingsCard*>()) {
        const int top = candidate->mapTo(&page(), QPoint()).y();
        if (top >= below && (card == nullptr || top < card->mapTo(&page(), QPoint()).y()))
            card = candidate;
    }
    QList<SettingsRowFrame*> rows;
    for (SettingsRowFrame* row : card->findChildren<SettingsRowFrame*>()) {
        if (row->isVisibleTo(card))
            rows.append(row);
    }
    // findChildren follows the widget tree, so rows are put in screen order by their height within
    // the card.
    std::sort(rows.begin(), rows.end(), [card](QWidget* a, QWidget* b) {
        return a->mapTo(card, QPoint()).y() < b->mapTo(card, QPoint()).y();
    });
    QStringList titles;
    for (SettingsRowFrame* row : rows) {
        // The first label in a row is taken as its title. A row without labels gives an empty
        // string, which keeps the count of rows right.
        const auto labels = row->findChildren<TextLabel*>();
        titles.append(labels.isEmpty() ? QString() : labels.first()->text());
    }
    return titles;
}

} // namespace nimbrel::testing
