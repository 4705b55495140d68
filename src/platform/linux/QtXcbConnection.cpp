/*
 * Asks Qt for its X11 interface and passes on null without an application or off X11.
 */
#include "platform/linux/QtXcbConnection.h"

#include <QGuiApplication>

namespace nimbrel {

xcb_connection_t* qtXcbConnection()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

} // namespace nimbrel
