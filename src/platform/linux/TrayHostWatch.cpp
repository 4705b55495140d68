#include "platform/linux/TrayHostWatch.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>
#include <memory>

namespace nimbrel {

namespace {
const QString watcherName = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

int screenNumber()
{
    int screen = 0;
    char* host = nullptr;
    int display = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0)
        return 0;
    std::free(host);
    return screen;
}
} // namespace

TrayHostWatch::TrayHostWatch(QDBusConnection bus, xcb_connection_t* display, QObject* parent)
    : TrayHostPresence(parent)
    , bus_(bus)
    , watcher_(watcherName, bus, QDBusServiceWatcher::WatchForOwnerChange)
    , display_(display)
{
    connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& owner) {
                ++question_;
                statusNotifierHost_ = false;
                update();
                if (!owner.isEmpty())
                    askWatcher();
            });
    if (bus_.isConnected()) {
        for (const char* signal : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"}) {
            const bool registered = QByteArrayView(signal) == "StatusNotifierHostRegistered";
            bus_.connect(watcherName, watcherPath, watcherName, QLatin1String(signal), this,
                         registered ? SLOT(onHostRegistered()) : SLOT(onHostUnregistered()));
        }
        askWatcher();
    }
    watchTraySelection();
}

TrayHostWatch::~TrayHostWatch()
{
    if (display_ && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void TrayHostWatch::onHostRegistered()
{
    ++question_;
    statusNotifierHost_ = true;
    update();
}

void TrayHostWatch::onHostUnregistered()
{
    // Another host may remain: the watcher says.
    askWatcher();
}

void TrayHostWatch::askWatcher()
{
    const quint64 asked = ++question_;
    QDBusMessage get = QDBusMessage::createMethodCall(watcherName, watcherPath,
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << watcherName << QStringLiteral("IsStatusNotifierHostRegistered");
    auto* call = new QDBusPendingCallWatcher(bus_.asyncCall(get), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this, asked](QDBusPendingCallWatcher* answered) {
        answered->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *answered;
        if (asked != question_)
            return;
        statusNotifierHost_ = !reply.isError() && reply.value().variant().toBool();
        update();
    });
}

void TrayHostWatch::watchTraySelection()
{
    if (display_ == nullptr)
        return;
    const QByteArray name = "_NET_SYSTEM_TRAY_S" + QByteArray::number(screenNumber());
    const Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        display_, xcb_intern_atom(display_, 0, uint16_t(name.size()), name.constData()), nullptr));
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(display_, &xcb_xfixes_id);
    if (!atom || !xfixes || !xfixes->present)
        return;
    traySelection_ = atom->atom;
    xfixesEvent_ = xfixes->first_event;
    const Reply<xcb_xfixes_query_version_reply_t> version(xcb_xfixes_query_version_reply(
        display_, xcb_xfixes_query_version(display_, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION), nullptr));
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(display_));
    if (!version || screens.rem == 0)
        return;
    QCoreApplication::instance()->installNativeEventFilter(this);
    xcb_xfixes_select_selection_input(display_, screens.data->root, traySelection_,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER
                                          | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY
                                          | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    const Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(display_, xcb_get_selection_owner(display_, traySelection_), nullptr));
    xembedTray_ = owner && owner->owner != XCB_NONE;
    update();
}

bool TrayHostWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || traySelection_ == 0)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != xfixesEvent_ + XCB_XFIXES_SELECTION_NOTIFY)
        return false;
    const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
    if (notify->selection != traySelection_)
        return false;
    xembedTray_ = notify->subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER && notify->owner != XCB_NONE;
    update();
    return false; // Qt's own tray code may want it too
}

void TrayHostWatch::update()
{
    setPresent(statusNotifierHost_ || xembedTray_);
}

} // namespace nimbrel
