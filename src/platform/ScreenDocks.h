#pragma once

#include <QList>
#include <QRect>

#include <optional>

namespace nimbrel {

enum class ScreenEdge { top, bottom, left, right };

// A panel or dock of the desktop: where it stands on the whole desktop, and
// the edge it reserves room at, when it says (its strut).
struct DockWindow {
    QRect geometry;
    std::optional<ScreenEdge> strutEdge;

    friend bool operator==(const DockWindow&, const DockWindow&) = default;
};

// The desktop's docks, read when asked: a panel may have moved since.
class ScreenDocks {
public:
    virtual ~ScreenDocks() = default;
    virtual QList<DockWindow> docks() = 0;
};

} // namespace nimbrel
