#include "platform/linux/XcbScreenDocks.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace nimbrel {

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::vector<quint32> cardinals(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                               xcb_atom_t type)
{
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 32), nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    return std::vector<quint32>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

std::vector<xcb_window_t> children(xcb_connection_t* connection, xcb_window_t window)
{
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    if (!tree)
        return {};
    const xcb_window_t* first = xcb_query_tree_children(tree.get());
    return std::vector<xcb_window_t>(first, first + xcb_query_tree_children_length(tree.get()));
}

// The edge of the largest reservation; none when the window reserves nothing.
std::optional<ScreenEdge> strutEdge(const std::vector<quint32>& strut)
{
    if (strut.size() < 4)
        return std::nullopt;
    constexpr ScreenEdge edges[] = {ScreenEdge::left, ScreenEdge::right, ScreenEdge::top, ScreenEdge::bottom};
    int largest = -1;
    for (int i = 0; i < 4; ++i) {
        if (strut[size_t(i)] > 0 && (largest < 0 || strut[size_t(i)] > strut[size_t(largest)]))
            largest = i;
    }
    return largest < 0 ? std::nullopt : std::optional(edges[largest]);
}

} // namespace

QList<DockWindow> XcbScreenDocks::docks()
{
    QList<DockWindow> found;
    if (connection_ == nullptr)
        return found;
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    if (screens.rem == 0)
        return found;
    const xcb_window_t root = screens.data->root;
    const xcb_atom_t type = atom(connection_, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t dock = atom(connection_, "_NET_WM_WINDOW_TYPE_DOCK");
    const xcb_atom_t partial = atom(connection_, "_NET_WM_STRUT_PARTIAL");
    const xcb_atom_t strut = atom(connection_, "_NET_WM_STRUT");
    const auto isDock = [&](xcb_window_t window) {
        for (quint32 kind : cardinals(connection_, window, type, XCB_ATOM_ATOM)) {
            if (kind == dock)
                return true;
        }
        return false;
    };
    const auto add = [&](xcb_window_t window) {
        const Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, window), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            return;
        const Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
        const Reply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
            connection_, xcb_translate_coordinates(connection_, window, root, 0, 0), nullptr));
        if (!geometry || !origin)
            return;
        std::vector<quint32> reserved = cardinals(connection_, window, partial, XCB_ATOM_CARDINAL);
        if (reserved.size() < 4)
            reserved = cardinals(connection_, window, strut, XCB_ATOM_CARDINAL);
        found.append({QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height), strutEdge(reserved)});
    };
    for (xcb_window_t top : children(connection_, root)) {
        if (isDock(top)) {
            add(top);
            continue;
        }
        for (xcb_window_t inner : children(connection_, top)) {
            if (isDock(inner))
                add(inner);
        }
    }
    return found;
}

} // namespace nimbrel
