#include "platform/linux/X11KeyGrab.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <memory>

namespace nimbrel {

namespace {

// Caps Lock is the Lock modifier and Num Lock Mod2 in every keymap the
// desktops ship; a grab is exact about modifiers, so each state needs its own.
constexpr std::array<quint16, 4> lockStates {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                             XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

} // namespace

X11KeyGrab::X11KeyGrab(xcb_connection_t* connection, bool everyProgram, QObject* parent)
    : GlobalShortcut(parent)
    , connection_(connection)
    , everyProgram_(everyProgram)
{
    if (connection_ == nullptr)
        return;
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const xcb_screen_iterator_t screen = xcb_setup_roots_iterator(setup);
    if (screen.rem > 0)
        root_ = screen.data->root;
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11KeyGrab::~X11KeyGrab()
{
    unbind();
    if (connection_ && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11KeyGrab::bind(const ShortcutKeys& keys)
{
    unbind();
    if (connection_ == nullptr || root_ == 0 || keys.x11KeyCode < 8 || keys.x11KeyCode > 255)
        return false;
    std::array<xcb_void_cookie_t, lockStates.size()> cookies {};
    for (size_t i = 0; i < lockStates.size(); ++i) {
        cookies[i] = xcb_grab_key_checked(connection_, 1, root_, quint16(keys.x11Modifiers | lockStates[i]),
                                          xcb_keycode_t(keys.x11KeyCode), XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    }
    bool refused = false;
    for (const xcb_void_cookie_t cookie : cookies) {
        // BadAccess: another client holds it; any other error refuses it as well.
        const std::unique_ptr<xcb_generic_error_t, FreeReply> error(xcb_request_check(connection_, cookie));
        refused = refused || error != nullptr;
    }
    if (refused) {
        // Held elsewhere in one lock state is unreliable in all: ours are given back.
        ungrab(keys, int(lockStates.size()));
        return false;
    }
    bound_ = keys;
    return true;
}

void X11KeyGrab::unbind()
{
    if (!bound_)
        return;
    ungrab(*bound_, int(lockStates.size()));
    bound_.reset();
}

void X11KeyGrab::ungrab(const ShortcutKeys& keys, int states)
{
    for (int i = 0; i < states; ++i)
        xcb_ungrab_key(connection_, xcb_keycode_t(keys.x11KeyCode), root_, quint16(keys.x11Modifiers | lockStates[i]));
    xcb_flush(connection_);
}

bool X11KeyGrab::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!bound_ || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
        return false;
    const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
    constexpr quint16 locks = XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2;
    if (press->detail != bound_->x11KeyCode || press->event != root_
        || (press->state & ~locks & 0xff) != bound_->x11Modifiers)
        return false;
    Q_EMIT activated(press->time);
    return true;
}

} // namespace nimbrel
