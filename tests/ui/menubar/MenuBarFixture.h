/*
 * Puts a real tray controller and panel over a hub with a mock transport, so tests can feed in
 * phone events and look at or click the result. The constructor makes the hub, pairs the demo
 * phone unless told not to, then builds and starts the tray; the panel itself comes with open.
 * After that a test changes state through apply or the widgets, calls turn so that it shows, and
 * reads it back through row, feed and shows. content is null until there is a panel, and feed, row
 * and shows need one.
 */
#pragma once

#include "base/ObservedSettings.h"
#include "hub/HubFixture.h"
#include "platform/TrayHostPresence.h"
#include "transport/DemoWorld.h"
#include "ui/kit/AppearanceModel.h"
#include "ui/kit/KeyedList.h"
#include "ui/kit/SystemAppearance.h"
#include "ui/kit/Theme.h"
#include "ui/menubar/MenuBarController.h"
#include "ui/menubar/MenuBarPanel.h"
#include "ui/menubar/PanelContent.h"
#include "support/DrawnTexts.h"
#include "support/FakeAppearancePortal.h"
#include "support/RecordingShell.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace nimbrel::testing {

// A tray host the test brings and takes away.
struct StandInTrayHosts final : TrayHostPresence {
    void set(bool present) { setPresent(present); }
};

// The tray over a hub of the mock transport, filled with the demo phone's
// data, the pointer where the test puts it, and no docks unless given.
struct MenuBarFixture : HubFixture {
    // Each of these is built from those before it and from the base's settings and clock, so the
    // order of declaration matters.
    ObservedSettings observed {settings};
    FakeAppearancePortal portal;
    SystemAppearance system {&portal};
    AppearanceModel appearance {observed, system};
    RecordingShell shell;
    StandInTrayHosts trayHosts;
    DemoWorld world = DemoWorld::fresh(clock);
    // The tray asks for this through a callback, so a test can change it any time before it opens
    // the panel.
    QPoint pointer {640, 790};
    std::unique_ptr<MenuBarController> tray;

    explicit MenuBarFixture(bool paired = true, bool dark = false)
    {
        // Has to come first, since pairing and the tray both need the hub it makes.
        make();
        trayHosts.set(true);
        if (paired)
            pairDemo();
        tray = std::make_unique<MenuBarController>(MenuBarController::Collaborators {
            .hub = *hub,
            .settings = observed,
            .appearance = appearance,
            .shell = shell,
            .trayHosts = trayHosts,
            .pointer = [this] { return pointer; },
        });
        tray->theme().forceScheme(dark);
        tray->start();
    }
    // The tray works on the hub and the members above, so it goes before any of them.
    ~MenuBarFixture() { tray.reset(); }

    void pairDemo()
    {
        // Pairing comes first and the phone is reachable before its data arrives, as with a phone
        // that has just connected.
        pair();
        apply(device_event::ReachabilityChanged {true});
        apply(device_event::NotificationsUpdated {world.notifications});
        apply(device_event::MessagesUpdated {world.threads});
        apply(device_event::CallsUpdated {world.telephony});
    }

    // Lets bindings, refits and layouts settle.
    void turn()
    {
        // Several rounds, as handling one event can post others; then the lists lay out at once,
        // and a last round handles what that brought up.
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
        if (content()) {
            for (KeyedList* list : content()->findChildren<KeyedList*>())
                list->layoutNow();
        }
        QCoreApplication::processEvents();
    }
    MenuBarPanel& open()
    {
        tray->openPanel();
        turn();
        return *tray->panel();
    }
    PanelContent* content() const { return tray->panel() ? tray->panel()->content() : nullptr; }
    KeyedList& feed() const { return *content()->feed(content()->tab()); }
    // Returns null when the feed has fewer rows or the row is of another type, so callers check
    // it. The pointer holds for as long as the feed keeps that row.
    template <typename Row>
    Row* row(int index) const
    {
        const QList<QString>& keys = feed().keys();
        if (index >= keys.size())
            return nullptr;
        QWidget* holder = feed().rowWidget(keys[index]);
        if (auto* row = qobject_cast<Row*>(holder))
            return row; // a row that pads itself
        return holder ? holder->findChild<Row*>() : nullptr;
    }
    // Every text the panel draws, by a label or painted.
    QStringList shownTexts() const { return textsDrawn(*content()); }
    // Drawn on one line, or wrapped onto lines one after the other.
    bool shows(const QString& text) const
    {
        // Joins entries with spaces until they are as long as the text, then wants an exact match:
        // "No missed" (9) and "calls." make the 16 characters of "No missed calls.". Text inside a
        // longer entry does not count.
        const QStringList drawn = shownTexts();
        for (qsizetype first = 0; first < drawn.size(); ++first) {
            QString lines = drawn[first];
            for (qsizetype next = first + 1; lines.size() < text.size() && next < drawn.size(); ++next)
                lines += u' ' + drawn[next];
            if (lines == text)
                return true;
        }
        return false;
    }
    void click(QWidget* widget, QPoint at = {})
    {
        // On null this marks the test as failed and leaves click alone; the calling test runs on.
        ASSERT_TRUE(widget);
        // A point of (0, 0) counts as not given and clicks the centre.
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
        turn();
    }
    void screenshot(const QString& name)
    {
        turn();
        const QString folder = QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots");
        QDir().mkpath(folder);
        EXPECT_TRUE(tray->panel()->grab().toImage().save(folder + u'/' + name + QStringLiteral(".png")));
    }
};

} // namespace nimbrel::testing
