#pragma once

// How a bench sees a program's first picture: the window with its title
// mapped on the headless display and drawn into, watched through the X
// server from the bench's own connection.
#include "support/HeadlessDisplay.h"
#include "support/Report.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

namespace nimbrel::bench {

using namespace std::chrono_literals;

// The title of a window, as its WM_NAME holds it.
inline QByteArray titleOf(xcb_connection_t* x, xcb_window_t window)
{
    xcb_get_property_reply_t* name = xcb_get_property_reply(
        x, xcb_get_property(x, 0, window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 256), nullptr);
    const QByteArray title = name ? QByteArray(static_cast<const char*>(xcb_get_property_value(name)),
                                               xcb_get_property_value_length(name))
                                  : QByteArray();
    std::free(name);
    return title;
}

// The window's picture as the X server holds it, or none.
inline QImage pictureOf(xcb_connection_t* x, xcb_window_t window)
{
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr);
    if (!geometry)
        return {};
    const int width = geometry->width;
    const int height = geometry->height;
    std::free(geometry);
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        x, xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, uint16_t(width), uint16_t(height), ~0u), nullptr);
    if (!image)
        return {};
    QImage picture;
    if (xcb_get_image_data_length(image) >= width * height * 4)
        picture = QImage(xcb_get_image_data(image), width, height, width * 4, QImage::Format_RGB32).copy();
    std::free(image);
    return picture;
}

// What a first picture must show to count as one; none takes the first drawing.
using PictureCheck = std::function<bool(const QImage&)>;

// Blocks until a window with this title is mapped on the display and has
// drawn its first picture, which runs no window manager so that windows stay
// children of the root (the bench's own connection, so the measured programs
// are left alone); answers when that drawing reached the display. Every window
// is watched for drawing from its creation, so that a picture drawn at once
// after the map is not missed. A drawing that fails `complete` (a window still
// partly empty) is passed over for the next.
inline std::optional<std::chrono::steady_clock::time_point>
waitForPaintedWindow(xcb_connection_t* x, const QByteArray& title, std::chrono::milliseconds bound,
                     const PictureCheck& complete = {})
{
    QElapsedTimer elapsed;
    elapsed.start();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    const uint8_t damageEvent = xcb_get_extension_data(x, &xcb_damage_id)->first_event + XCB_DAMAGE_NOTIFY;
    xcb_flush(x);
    std::vector<xcb_damage_damage_t> watched;
    std::optional<xcb_window_t> shown;
    std::optional<std::chrono::steady_clock::time_point> painted;
    while (!painted && elapsed.elapsed() < bound.count()) {
        xcb_generic_event_t* event = xcb_poll_for_event(x);
        if (!event) {
            QThread::usleep(200);
            continue;
        }
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            // Input-only windows refuse a watch; the error that answers is dropped below.
            watched.push_back(xcb_generate_id(x));
            xcb_damage_create(x, watched.back(), reinterpret_cast<xcb_create_notify_event_t*>(event)->window,
                              XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            xcb_flush(x);
        } else if (type == XCB_MAP_NOTIFY) {
            const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
            if (!shown && titleOf(x, window) == title)
                shown = window;
        } else if (type == damageEvent) {
            const auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            if (shown && damage->drawable == *shown) {
                const auto at = std::chrono::steady_clock::now();
                // Cleared first, so that a later drawing is reported again.
                xcb_damage_subtract(x, damage->damage, XCB_NONE, XCB_NONE);
                if (!complete || complete(pictureOf(x, *shown)))
                    painted = at;
            }
        }
        std::free(event);
    }
    for (const xcb_damage_damage_t damage : watched)
        xcb_damage_destroy(x, damage);
    xcb_flush(x);
    return painted;
}


struct Program {
    QString path;
    QStringList arguments;
    QByteArray title;
    PictureCheck complete = {};
};

// Milliseconds from the start of the process to its window's first picture on the display.
inline double coldStart(xcb_connection_t* x, const Program& program, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    const auto start = std::chrono::steady_clock::now();
    process.start(program.path, program.arguments);
    const auto painted = waitForPaintedWindow(x, program.title, 30s, program.complete);
    process.terminate();
    process.waitForFinished(10000);
    return painted ? std::chrono::duration<double, std::milli>(*painted - start).count() : 1e9;
}

// The program's start against the baseline's, in alternating rounds.
inline Rounds coldStartRounds(xcb_connection_t* x, const Program& program, const Program& baseline,
                              const QProcessEnvironment& environment, int rounds)
{
    Rounds start;
    for (int round = 0; round < rounds; ++round) {
        start.figure.push_back(coldStart(x, program, environment));
        start.baseline.push_back(coldStart(x, baseline, environment));
    }
    return start;
}

// This process's environment with the home and XDG folders inside `home`.
inline QProcessEnvironment environmentIn(const QString& home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* folder : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        environment.insert(QString::fromLatin1(folder), home + u'/' + QString::fromLatin1(folder));
    return environment;
}

// Points this process and the programs it starts at the display, on Qt's own
// platform without a desktop theme; false, said, when the display is not running.
inline bool useDisplay(const testing::HeadlessDisplay& display)
{
    if (!display.isRunning()) {
        std::printf("could not start Xvfb\n");
        return false;
    }
    qputenv("DISPLAY", display.name().toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("QT_QPA_PLATFORMTHEME");
    return true;
}

// A connection to the display that watches windows being drawn.
inline xcb_connection_t* connectWatching(const QString& display)
{
    xcb_connection_t* x = xcb_connect(display.toLatin1().constData(), nullptr);
    std::free(xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr));
    return x;
}

} // namespace nimbrel::bench
