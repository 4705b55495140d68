/*
 * Shows the devices the search has found and turns a click or a key press into the pairing's next
 * state. Rows draw the phones and take the mouse, one clear widget over them holds the keyboard,
 * and an event filter on that widget handles its keys. Both ways of choosing end in choose(),
 * which takes the hub from Searching to Confirming. The keyboard's place lives in the view's
 * keyboardPhone and phoneListFocused, and bindings on these and on the hub's list keep the row
 * keys, the ring and the spoken value in step.
 */
#include "ui/pairing/FoundDeviceList.h"

#include "hub/ConnectionService.h"
#include "ui/kit/KeyedList.h"
#include "ui/kit/Layout.h"
#include "ui/kit/Theme.h"
#include "ui/pairing/PairingContents.h"
#include "ui/pairing/PairingView.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>

namespace nimbrel {

FoundDeviceRow::FoundDeviceRow(Theme& theme, const DiscoveredDevice& device, std::function<void()> onChoose,
                               QWidget* parent)
    : ThemedWidget(theme, parent)
    , onChoose_(std::move(onChoose))
{
    using namespace layout;
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(device.name);
    // The margins include ringOutset, 8 + 4 and 6 + 4 points, so the ring has its room from the
    // start and the content does not shift when it appears.
    build(theme,
          row({.spacing = 10, .horizontal = 8 + ringOutset, .vertical = 6 + ringOutset, .align = Qt::AlignVCenter},
              symbol(QStringLiteral("iphone"), 16, ColourRole::accent),
              column({.spacing = 1},
                     text(device.name, {12, QFont::Normal}),
                     text(device.maker, style::caption, ColourRole::secondary)),
              spacer(),
              symbol(QStringLiteral("chevron.right"), 10, ColourRole::muted)),
          this);
}

void FoundDeviceRow::setRingShown(bool shown)
{
    // The row's binding calls this after changes that often leave the ring as it was; those cost
    // no repaint.
    if (ring_ == shown)
        return;
    ring_ = shown;
    update();
}

void FoundDeviceRow::paintEvent(QPaintEvent*)
{
    if (!ring_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 3-point pen centred 1.5 points in covers the outer 3 points of the row, which leaves 1
    // clear point before the content margin begins.
    painter.setPen(QPen(QApplication::palette().color(QPalette::Highlight), 3));
    painter.setBrush(Qt::NoBrush);
    // Stroked inside its edge, 4 points beyond the row's content.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 6, 6);
}

// Chooses on release, so a press dragged off the row and let go elsewhere does nothing.
void FoundDeviceRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onChoose_)
        onChoose_();
}

namespace {

class FoundListReading : public QAccessibleWidget {
public:
    explicit FoundListReading(FoundListKeys* keys)
        : QAccessibleWidget(keys, QAccessible::List)
    {
    }

    // Name and description still come from the base class, which reads them from the widget; just
    // the value is supplied here.
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? static_cast<FoundListKeys*>(widget())->value() : QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = !widget()->hasFocus();
        return state;
    }
};

// Accessibility factories are asked about objects of other classes too. Null for those leaves them
// to the other factories, and Qt takes over the interface returned for a FoundListKeys.
QAccessibleInterface* readFoundList(const QString&, QObject* object)
{
    auto* keys = dynamic_cast<FoundListKeys*>(object);
    return keys ? new FoundListReading(keys) : nullptr;
}

} // namespace

FoundListKeys::FoundListKeys(QWidget* parent)
    : QWidget(parent)
{
    // The factory is process-wide, so a static initialiser installs it with the first layer made,
    // and later layers do not add it again.
    static const bool readable = (QAccessible::installFactory(readFoundList), true);
    (void)readable;
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::TabFocus); // a click moves no focus
    setAccessibleName(QCoreApplication::translate("FoundDeviceList", "Found devices"));
    setAccessibleDescription(QCoreApplication::translate(
        "FoundDeviceList", "Up and Down Arrow move along the found devices.  Space chooses the one shown."));
}

// An equal value raises no event, so a rerun of the list's binding does not make a screen reader
// repeat the same phone.
void FoundListKeys::setValue(const QString& value)
{
    if (value_ == value)
        return;
    value_ = value;
    QAccessibleValueChangeEvent changed(this, value);
    QAccessible::updateAccessibility(&changed);
}

void FoundListKeys::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    announceShown();
}

void FoundListKeys::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    announceShown();
}

// The set bit names which state changed, not its new value. A reader asks state() for that, which
// looks at hasFocus(), so the same event serves for gaining and losing the keyboard.
void FoundListKeys::announceShown()
{
    QAccessible::State changes;
    changes.invisible = true;
    QAccessibleStateChangeEvent changed(this, changes);
    QAccessible::updateAccessibility(&changed);
}

// The remembered id is left alone when its phone is missing: with a and b listed and c remembered
// the answer is a, and c is current again once it is listed.
QString currentPhoneId(const QList<DiscoveredDevice>& devices, const std::optional<QString>& keyboardPhone)
{
    if (keyboardPhone && std::any_of(devices.begin(), devices.end(),
                                     [&](const DiscoveredDevice& device) { return device.id == *keyboardPhone; }))
        return *keyboardPhone;
    return devices.isEmpty() ? QString() : devices.first().id;
}

namespace {

// Gives a copy, and an empty list in any state but Searching, so callers need no check of their
// own for a search that has ended.
QList<DiscoveredDevice> listedPhones(ConnectionService& hub)
{
    const auto* searching = std::get_if<pairing_state::Searching>(&hub.pairing().state());
    return searching ? searching->devices : QList<DiscoveredDevice>();
}

// Moves the pairing on to the confirmation, while the search is still on.
void choose(ConnectionService& hub, const DiscoveredDevice& device)
{
    // A second choice that arrives after the first finds Confirming here and leaves the phone
    // under confirmation as it is.
    if (std::holds_alternative<pairing_state::Searching>(hub.pairing().state()))
        hub.pairing().setState(pairing_state::Confirming {device});
}

// The list as one focus stop: Up and Down move the ring along the phones,
// Space and Return choose the one under it. Other keys go on.
class ListKeys : public QObject {
public:
    // Owned by the widget it filters and so gone with it; the view and the list are held by
    // reference and must last as long.
    ListKeys(PairingView& view, KeyedList& list, QWidget& keys)
        : QObject(&keys)
        , view_(view)
        , list_(list)
    {
        keys.installEventFilter(this);
    }

protected:
    // Runs before the widget's own handlers. False passes the event on, which the focus cases need
    // so that FoundListKeys can still announce itself.
    bool eventFilter(QObject*, QEvent* event) override
    {
        PairingViewState& state = view_.viewState();
        switch (event->type()) {
        case QEvent::FocusIn:
            state.phoneListFocused.set(true);
            showCurrent();
            return false;
        case QEvent::FocusOut: state.phoneListFocused.set(false); return false;
        case QEvent::ShortcutOverride:
            if (isOwnKey(*static_cast<QKeyEvent*>(event))) {
                // Accepting the override makes Qt deliver the key as an ordinary KeyPress instead
                // of firing a shortcut bound to it.
                event->accept();
                return true;
            }
            return false;
        case QEvent::KeyPress: return key(*static_cast<QKeyEvent*>(event));
        default: return false;
        }
    }

private:
    static bool isOwnKey(const QKeyEvent& event)
    {
        // The keypad bit is ignored because the keypad's Enter carries it; with Shift, Ctrl or Alt
        // held the key is not the list's.
        if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        const int key = event.key();
        return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Space || key == Qt::Key_Return
            || key == Qt::Key_Enter;
    }

    bool key(const QKeyEvent& event)
    {
        if (!isOwnKey(event))
            return false;
        PairingViewState& state = view_.viewState();
        const QList<DiscoveredDevice> devices = listedPhones(view_.hub());
        const QString current = currentPhoneId(devices, state.keyboardPhone.peek());
        if (current.isEmpty())
            return false;
        // Always found: currentPhoneId() returns an id from this same list unless it is empty, and
        // that case has left above.
        const auto at = std::find_if(devices.begin(), devices.end(),
                                     [&](const DiscoveredDevice& device) { return device.id == current; });
        const qsizetype index = at - devices.begin();
        if (event.key() == Qt::Key_Up || event.key() == Qt::Key_Down) {
            // The ends hold and do not wrap. Of three phones, Down at index 2 gives 3, clamped to
            // 2, and Up at index 0 gives -1, clamped to 0. The key counts as handled even then.
            const qsizetype next = std::clamp<qsizetype>(index + (event.key() == Qt::Key_Up ? -1 : 1), 0,
                                                         devices.size() - 1);
            state.keyboardPhone.set(devices[next].id);
            list_.scrollToKey(devices[next].id, 0);
            return true;
        }
        // Set before choose(), so that it is in place when the new state brings in the next
        // content.
        state.keyboardChosePhone = true;
        choose(view_.hub(), *at);
        return true;
    }

    // Taking the focus may put the ring on a row scrolled out of sight, so that row is brought
    // into view.
    void showCurrent()
    {
        const QString current = currentPhoneId(listedPhones(view_.hub()), view_.viewState().keyboardPhone.peek());
        if (!current.isEmpty())
            list_.scrollToKey(current, 0);
    }

    PairingView& view_;
    KeyedList& list_;
};

} // namespace

// Returns a widget without a parent, for the caller to place. The view keeps this content while
// the list stays non-empty, so phones that come and go must be followed by the bindings here. A
// pending keyboardWentBack is cleared as it is read, and the focus is posted to the event loop
// because the widgets are not yet in a window.
QWidget* makeFoundDeviceList(PairingView& view)
{
    using namespace layout;
    ConnectionService& hub = view.hub();
    PairingViewState& state = view.viewState();
    auto* list = new KeyedList(KeyedList::Rows {
        .make = [&view, &hub, &state](const QString& id) -> QWidget* {
            const QList<DiscoveredDevice> devices = listedPhones(hub);
            const auto found = std::find_if(devices.begin(), devices.end(),
                                            [&](const DiscoveredDevice& device) { return device.id == id; });
            // A phone can leave the list before its row is made; the row is then built from the id
            // alone, since make has to return a widget.
            const DiscoveredDevice device = found != devices.end() ? *found : DiscoveredDevice {id, id, {}};
            // The row keeps its own copy of the device, so a click needs no lookup. It also
            // records the phone as current, so that a list shown again starts from it.
            auto* row = new FoundDeviceRow(view.theme(), device, [&hub, &state, device] {
                state.keyboardPhone.set(device.id);
                choose(hub, device);
            });
            // Each row compares its own id with the current one, so moving the ring takes no call
            // from the key handler: the old row clears it and the new one draws it.
            bind(row, [row, &hub, &state, id] {
                row->setRingShown(state.phoneListFocused.get()
                                  && currentPhoneId(listedPhones(hub), state.keyboardPhone.get()) == id);
            });
            return row;
        },
    });
    list->setFocusPolicy(Qt::NoFocus); // the layer over it is the keyboard's one stop
    list->setSpacing(2);
    list->setEstimatedRowHeight(48);
    auto* keys = new FoundListKeys;
    new ListKeys(view, *list, *keys);
    // If a and b are listed with b current and b disappears, the keys become just a and the value
    // turns to a's name and maker, while keyboardPhone still holds b.
    bind(list, [list, keys, &hub, &state] {
        const QList<DiscoveredDevice> devices = listedPhones(hub);
        QList<QString> ids;
        for (const DiscoveredDevice& device : devices)
            ids.append(device.id);
        list->setKeys(ids);
        const QString current = currentPhoneId(devices, state.keyboardPhone.get());
        const auto at = std::find_if(devices.begin(), devices.end(),
                                     [&](const DiscoveredDevice& device) { return device.id == current; });
        keys->setValue(at == devices.end() ? QString() : at->name + QStringLiteral(", ") + at->maker);
    });
    // Left with Back from the keyboard, the card hands the keyboard back here.
    if (std::exchange(state.keyboardWentBack, false))
        QTimer::singleShot(0, keys, [keys] { keys->setFocus(Qt::OtherFocusReason); });
    auto* block = new QWidget;
    // Both widgets share cell 0,0 and so the same rectangle; the keys are added last and therefore
    // lie on top.
    auto* over = new QGridLayout(block);
    over->setContentsMargins(0, 0, 0, 0);
    over->addWidget(list, 0, 0);
    over->addWidget(keys, 0, 0);

    QWidget* content = build(view.theme(),
        column({.spacing = 12, .padding = 20},
               row({.spacing = 8, .align = Qt::AlignHCenter},
                   spinner(QCoreApplication::translate("FoundDeviceList", "Searching")),
                   text(QCoreApplication::translate("FoundDeviceList", "Searching for devices…"), {13, QFont::DemiBold})),
               row({}, spacer(), Item(block), spacer())));
    // In a pane 600 points wide the padding leaves 560, so at least 120 go to the spacers at the
    // sides and the block stays in the middle.
    block->setMaximumWidth(440);
    block->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return content;
}

} // namespace nimbrel
