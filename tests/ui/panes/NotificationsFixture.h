/*
 * Shows the notifications pane without the main window and hands tests the means to drive it. A
 * test pairs a phone, pushes lists through notifications(), builds the pane with show() and finds
 * its rows with row(). Device events go in through the base fixture's apply(), and the pane reads
 * the same hub through its context. Widgets are read after settle(), which runs the event loop and
 * forces the list's layout.
 */
#pragma once

#include "base/Worker.h"
#include "transport/DemoWorld.h"
#include "ui/common/PaneContext.h"
#include "ui/kit/ImageCache.h"
#include "ui/kit/KeyedList.h"
#include "ui/main-window/WindowFixture.h"
#include "support/ActiveWindow.h"
#include "ui/panes/NotificationRow.h"
#include "ui/panes/NotificationsPane.h"

#include <QDir>
#include <QImage>

namespace nimbrel::testing {

// mkpath also succeeds when the folder is already there, so each call can run it.
// QT_TESTCASE_BUILDDIR has to be a string literal, since it is joined to "/screenshots" at compile
// time.
inline QString paneScreenshotPath(const QString& name)
{
    const QString folder = QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots");
    QDir().mkpath(folder);
    return folder + u'/' + name + QStringLiteral(".png");
}

// Fields not set here keep the defaults of PhoneNotification; a test that needs a reply, actions
// or an icon sets them on the result.
inline PhoneNotification notificationOf(const QString& id, const QString& app = QStringLiteral("Chat"),
                                        const QString& title = QStringLiteral("Ann"),
                                        const QString& body = QStringLiteral("Lunch?"))
{
    PhoneNotification n;
    n.id = id;
    n.appName = app;
    n.appSymbol = QStringLiteral("message.fill");
    n.title = title;
    n.body = body;
    return n;
}

// The Notifications pane on its own, over a hub of the test's transport, at
// a window's size; the paired phone is reachable.
template <typename Transport = MockTransport>
struct NotificationsFixtureOf : WindowFixtureOf<Transport> {
    Theme theme {this->appearance};
    ImageCache images;
    Worker worker;
    std::unique_ptr<NotificationsPane> pane;

    // The base depends on the template parameter, so its members are found only through this->.
    NotificationsFixtureOf()
    {
        this->notifier = &this->desktopNotifier;
        this->make();
    }
    // The pane goes before the theme, images, worker and hub that its context was built from.
    ~NotificationsFixtureOf() { pane.reset(); }

    // The callbacks capture this, so a context must not be used after its fixture is gone. Presses
    // are only counted, and a link is reported as opened without opening anything.
    PaneContext context(bool staticRender = false)
    {
        return PaneContext {.theme = theme,
                            .hub = *this->hub,
                            .images = images,
                            .worker = worker,
                            .settings = this->observed,
                            .shell = this->shell,
                            .pairDevice = [this] { ++pairPresses; },
                            .exploreDemo = [this] { ++demoPresses; },
                            .openLink = [](const QUrl&) { return true; },
                            .staticRender = staticRender};
    }
    void pairReachable()
    {
        this->pair();
        this->apply(device_event::ReachabilityChanged {true});
    }
    // An earlier pane is replaced, so references to it or its rows end here. The scheme is forced
    // before the pane is built.
    NotificationsPane& show(std::optional<DesktopNotificationAuthorization> override = std::nullopt,
                            bool dark = false, bool staticRender = false)
    {
        theme.forceScheme(dark);
        pane = std::make_unique<NotificationsPane>(context(staticRender), override);
        pane->resize(520, 640);
        showActive(*pane);
        settle();
        return *pane;
    }
    void notifications(const QList<PhoneNotification>& list)
    {
        this->apply(device_event::NotificationsUpdated {list});
        settle();
    }
    void settle()
    {
        // Handling one event can queue another, hence more than one pass.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // notifications() may run before show(), when there is no pane yet.
        if (pane && pane->list())
            pane->list()->layoutNow();
        QCoreApplication::processEvents();
    }
    // Needs a pane. Null when the list holds no widget for the id, as for a row scrolled far out
    // of sight.
    NotificationRow* row(const QString& id) const { return pane->row(id); }
    QImage picture() const { return pane->grab().toImage(); }

    int pairPresses = 0;
    int demoPresses = 0;
};

using NotificationsFixture = NotificationsFixtureOf<>;

} // namespace nimbrel::testing
