#pragma once

#include "model/FileShareProgress.h"
#include "platform/DesktopClipboard.h"
#include "transport/DemoPhones.h"
#include "transport/DemoWorld.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/ImageCache.h"
#include "ui/kit/KeyedList.h"
#include "ui/kit/TextLabel.h"
#include "ui/main-window/WindowChecks.h"
#include "ui/main-window/WindowFixture.h"
#include "support/ActiveWindow.h"

#include <QDir>
#include <QTest>

namespace nimbrel::testing {

// The desktop clipboard as far as the panes write it: what was written, and
// a write that can be refused.
struct RecordingClipboard final : DesktopClipboard {
    QList<QString> written;
    bool accepts = true;
    ClipboardContent content() const override
    {
        return {written.isEmpty() ? std::nullopt : std::optional(written.last())};
    }
    bool writeText(const QString& text) override
    {
        if (text.isEmpty() || !accepts)
            return false;
        written.append(text);
        return true;
    }
};

// The main window on the demo phone's data over a recording transport,
// showing one section.
struct PaneFixture : WindowFixture {
    RecordingClipboard desktopClipboard;
    DemoWorld world = DemoWorld::fresh(clock);

    PaneFixture() { clipboard = &desktopClipboard; }

    MainWindow& openOn(AppSection section, bool dark = false, bool paired = true)
    {
        MainWindow& shown = open(dark);
        shown.resize(760, 640);
        if (paired)
            pairDemo();
        state().select(section);
        EXPECT_TRUE(showActive(shown));
        settle();
        transport.sentCommands.clear();
        return shown;
    }
    void pairDemo()
    {
        DeviceStatus status = demoPairingStatus(demoPhones()[0]);
        pair(status);
        apply(device_event::ReachabilityChanged {true});
        apply(device_event::CallsUpdated {world.telephony});
        apply(device_event::MediaUpdated {world.media});
        apply(device_event::ClipboardUpdated {world.clipboard});
    }
    QWidget& pane() const { return *root().pane(); }
    ImageCache& images() const { return window->images(); }
    // Lets every picture the pane asked for arrive.
    void decodeAll()
    {
        for (int i = 0; i < 4; ++i) {
            settle();
            images().waitForDecodes();
        }
        settle();
    }
    // Lets bindings, lists and layouts settle.
    void settle()
    {
        turn();
        for (KeyedList* list : pane().findChildren<KeyedList*>())
            list->layoutNow();
        turn();
    }

    // The one shown widget of the kind with that accessible name.
    template <typename W = QWidget>
    W* named(const QString& name) const
    {
        W* found = nullptr;
        for (W* widget : pane().findChildren<W*>()) {
            if (widget->accessibleName() == name && widget->isVisibleTo(&pane())) {
                EXPECT_FALSE(found) << "two shown widgets named " << name.toStdString();
                found = widget;
            }
        }
        return found;
    }
    // Every shown text of the pane, in no particular order.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const TextLabel* label : pane().findChildren<TextLabel*>()) {
            if (label->isVisibleTo(&pane()) && !label->text().isEmpty())
                texts.append(label->text());
        }
        return texts;
    }
    bool shows(const QString& text) const { return shownTexts().contains(text); }
    void click(QWidget* widget)
    {
        ASSERT_TRUE(widget);
        ASSERT_TRUE(widget->isEnabled());
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        settle();
    }

    // A picture of the window a person can look at, checked for stock controls
    // and cut-off text (but `elided`, a text too long for any window).
    void screenshot(const QString& name, const QString& elided = {})
    {
        settle();
        const QString folder = QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots");
        QDir().mkpath(folder);
        EXPECT_TRUE(window->grab().toImage().save(folder + u'/' + name + QStringLiteral(".png")));
        expectOnlyKitControls(*window);
        expectWholeTexts(pane(), qPrintable(name), elided);
    }
};

} // namespace nimbrel::testing
