#include "ui/menubar/MenuBarPanel.h"

#include "base/Clock.h"
#include "ui/kit/AccessibleRole.h"
#include "ui/kit/KitAccessibility.h"
#include "ui/kit/PanelSurface.h"
#include "ui/kit/TextField.h"
#include "ui/menubar/MenuBarLog.h"
#include "ui/menubar/PanelContent.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <utility>

using namespace std::chrono_literals;

namespace nimbrel {

namespace {

constexpr auto frontGrace = 500ms;

BeakShape::Edge beakEdge(ScreenEdge edge)
{
    switch (edge) {
    case ScreenEdge::top: return BeakShape::Edge::top;
    case ScreenEdge::bottom: return BeakShape::Edge::bottom;
    case ScreenEdge::left: return BeakShape::Edge::left;
    case ScreenEdge::right: break;
    }
    return BeakShape::Edge::right;
}

} // namespace

QMargins MenuBarPanel::surfaceMargins(ScreenEdge edge)
{
    // PanelSurface's outline: 2 at the beak's edge, 18 elsewhere; the beak within.
    const int near = 2 + int(BeakShape {}.beakHeight);
    const int far = 18;
    switch (edge) {
    case ScreenEdge::top: return {far, near, far, far};
    case ScreenEdge::bottom: return {far, far, far, near};
    case ScreenEdge::left: return {near, far, far, far};
    case ScreenEdge::right: break;
    }
    return {far, far, near, far};
}

MenuBarPanel::MenuBarPanel(Theme& theme, Clock& clock, PanelContent* content, bool translucent)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
    , clock_(clock)
    , content_(content)
{
    setAttribute(Qt::WA_X11NetWmWindowTypePopupMenu);
    if (translucent) {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    setAccessibleName(tr("Nimbrel"));
    setAccessibleRole(this, QAccessible::Window);
    readAsWindow(this);
    surface_ = new PanelSurface(theme, content_, translucent, this);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(surface_);
}

MenuBarPanel::~MenuBarPanel()
{
    qApp->removeEventFilter(this);
}

void MenuBarPanel::place(const PanelPlacementInput& where)
{
    // The window's size for the content's own, with the room for beak and shadow.
    PanelPlacementInput input = where;
    const PanelPlacement first = placePanel({where.iconRect, where.pointer, where.screens, where.docks, QSizeF(1, 1)});
    const QMargins margins = surfaceMargins(first.edge);
    // Hanging from a bottom or side tray the panel opens at the height of its
    // tallest tab and keeps it while open (a reply may grow it), so that a tab
    // chosen moves no tab from under the pointer; from a top bar nothing above
    // the feed moves anyway, and it fits its content.
    const int room = int(first.area.height()) - margins.top() - margins.bottom() - 2;
    const bool holdsHeight = first.edge != ScreenEdge::top;
    if (holdsHeight && !isVisible())
        heldHeight_ = content_->tallestOtherTabHeight(room);
    content_->fit(room, holdsHeight ? heldHeight_ : 0);
    heldHeight_ = holdsHeight ? std::max(heldHeight_, content_->height()) : content_->height();
    input.panel = QSizeF(content_->width() + margins.left() + margins.right(),
                         content_->height() + margins.top() + margins.bottom());
    placement_ = placePanel(input);
    surface_->setBeak(beakEdge(placement_.edge), placement_.beakOffset);
    setGeometry(placement_.frame.toAlignedRect());
    if (!testAttribute(Qt::WA_TranslucentBackground)) {
        // Without a compositor the window itself takes the outline's shape,
        // of its new size even before it first shows.
        surface_->fitTo(size());
        setMask(surface_->mask());
    }
}

void MenuBarPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    openedAt_ = clock_.sinceBoot();
    pressedOutside_ = false;
    qApp->installEventFilter(this);
    // Another of our windows coming to the front closes the panel, but not
    // one that comes up with it.
    focusWatch_ = connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
        if (!isVisible() || now == nullptr || now == windowHandle() || clock_.sinceBoot() - openedAt_ < frontGrace)
            return;
        if (now->flags().testFlag(Qt::Popup) || now->type() == Qt::ToolTip)
            return; // its own menus and tooltips
        qCInfo(logMenuBar) << "OC: another window came to the front: the panel closes";
        close();
    });
}

void MenuBarPanel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    qApp->removeEventFilter(this);
    disconnect(focusWatch_);
    Q_EMIT closed();
}

void MenuBarPanel::mousePressEvent(QMouseEvent* event)
{
    // A press outside ends the panel as its button comes up, the pointer held
    // until then: a tray host that draws the icon itself takes a release it
    // hears for a click and would open the panel again, and where the icon
    // is a window of ours the press would come back to it as one.
    if (!rect().contains(event->position().toPoint())) {
        pressedOutside_ = true;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void MenuBarPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (std::exchange(pressedOutside_, false)) {
        close();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

bool MenuBarPanel::escapeCloses(const QKeyEvent& event) const
{
    if (event.key() != Qt::Key_Escape)
        return false;
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const auto* field = qobject_cast<const TextField*>(QApplication::focusWidget());
    return field == nullptr || !field->composing();
}

bool MenuBarPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !isVisible())
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != this)
        return false;
    if (!escapeCloses(*static_cast<QKeyEvent*>(event)))
        return false;
    qCInfo(logMenuBar) << "IP: Escape closed the panel";
    close();
    return true;
}

} // namespace nimbrel
