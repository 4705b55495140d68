/*
 * Shows one choice out of a keyed list on a button and lets the user change it through a popup
 * menu or the Up and Down keys. The selection is held as a key in current_, and the title, symbol
 * and checked menu item are worked out from it, so replacing the list leaves the selection alone.
 * Both user paths meet in choose(), which stores the key through setCurrent() and then emits
 * chosen; setCurrent() called by the program stays silent. The menu items are thrown away and
 * built again when the list changes and before the menu opens.
 */
#include "ui/kit/KitPicker.h"

#include "ui/kit/ConsolePanel.h"
#include "ui/kit/KitAccessibility.h"
#include "ui/kit/PlainText.h"
#include "ui/kit/Shadow.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/TextStyle.h"

#include <QActionGroup>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>

namespace nimbrel {

namespace {
constexpr int leading = 8;
constexpr int gap = 6;
constexpr int arrowInset = 7; // from the trailing edge

int arrowWidth(ControlSize size)
{
    return size == ControlSize::regular ? 9 : 8;
}

int shapeHeight(ControlSize size)
{
    switch (size) {
    case ControlSize::regular: return 22;
    case ControlSize::small: return 19;
    case ControlSize::mini: return 16;
    }
    return 22;
}
} // namespace

KitPicker::KitPicker(Theme& theme, const QString& accessibleName, std::vector<Choice> choices, ControlSize size,
                     QWidget* parent)
    : KitButton(theme, accessibleName, parent)
    , size_(size)
    , menu_(new QMenu(this))
{
    useKitAccessibility();
    setFont((size == ControlSize::regular ? style::body : style::caption).font());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    menu_->setAccessibleName(accessibleName);
    connect(this, &QAbstractButton::clicked, this, &KitPicker::openMenu);
    // Comes last because building the menu needs menu_ and, for the symbols, the font set above.
    setChoices(std::move(choices));
}

void KitPicker::setChoices(std::vector<Choice> choices)
{
    // The group test lets the constructor's call through even when its list is empty and so equal
    // to choices_; without it group_ would stay null and setCurrent() would dereference it.
    if (choices == choices_ && group_ != nullptr)
        return;
    choices_ = std::move(choices);
    rebuildMenu();
    updateGeometry();
    update();
}

// Keys need to differ from each other, since the first match wins. The pointer reaches into
// choices_ and goes stale once setChoices() replaces the list.
const KitPicker::Choice* KitPicker::find(const QString& key) const
{
    const auto found = std::find_if(choices_.begin(), choices_.end(), [&key](const Choice& c) { return c.key == key; });
    return found == choices_.end() ? nullptr : &*found;
}

void KitPicker::setCurrent(const QString& key)
{
    // Kept even when no choice has this key: current() still returns it, currentTitle() is empty,
    // and a later setChoices() that includes it shows it.
    current_ = key;
    for (QAction* item : group_->actions())
        item->setChecked(item->data().toString() == key && find(key) != nullptr);
    update();
}

QString KitPicker::currentTitle() const
{
    const Choice* choice = find(current_);
    return choice ? choice->title : QString();
}

void KitPicker::choose(const QString& key)
{
    // Picking the item that is already current, or pressing an arrow key at the end of the list,
    // stops here without a signal.
    if (key == current_ || find(key) == nullptr)
        return;
    // Stored before the signal goes out, so a listener that reads current() gets the new key.
    setCurrent(key);
    Q_EMIT chosen(key);
}

void KitPicker::rebuildMenu()
{
    menu_->clear();
    // The items are children of the group, so clear() only takes them out of the menu and this
    // line deletes them together with their connections.
    delete group_;
    group_ = new QActionGroup(this);
    group_->setExclusive(true);
    const QColor ink = look().palette.primaryText();
    for (const Choice& choice : choices_) {
        auto* item = new QAction(withLiteralAmpersands(choice.title), group_);
        item->setCheckable(true);
        item->setData(choice.key);
        // setChecked() emits toggled, not triggered, so marking the current item does not run
        // choose().
        item->setChecked(choice.key == current_);
        if (!choice.symbol.isEmpty())
            item->setIcon(QIcon(symbols::pixmap(choice.symbol, ink, symbolPoints(), devicePixelRatioF())));
        // The lambda holds its own copy of the key instead of a reference into choices_, whose
        // contents setChoices() replaces.
        connect(item, &QAction::triggered, this, [this, key = choice.key] { choose(key); });
        menu_->addAction(item);
    }
}

void KitPicker::openMenu()
{
    if (choices_.empty())
        return;
    // The symbols follow the scheme the menu opens in.
    rebuildMenu();
    const QRectF shape = shapeRect();
    menu_->setMinimumWidth(int(shape.width()));
    // popup() returns at once, so the loop below runs with the menu already open and makes the
    // checked item the active one, where keyboard movement starts.
    menu_->popup(mapToGlobal(QPoint(int(shape.left()), int(shape.bottom()) + 2)));
    for (QAction* item : group_->actions()) {
        if (item->isChecked())
            menu_->setActiveAction(item);
    }
}

int KitPicker::symbolPoints() const
{
    // pixelSize() is -1 for a font sized in points, so this depends on a font set in pixels.
    return font().pixelSize();
}

QRectF KitPicker::shapeRect() const
{
    return QRectF(rect()).adjusted(focusRingRoom, focusRingRoom, -focusRingRoom, -focusRingRoom);
}

QSize KitPicker::sizeHint() const
{
    // Fractional advances, rounded up: the label is drawn at them, and a rounded-down width elides it.
    const QFontMetricsF metrics(font());
    int widest = 0;
    for (const Choice& choice : choices_) {
        // With a 13 pixel font, a symbol and a title 60.2 wide take 13 + 4 + 61 = 78. A regular
        // picker then adds 8 + 6 + 16 and the focus ring's room on both sides. paintEvent() leaves
        // the same 4 pixels after the symbol, so the two must change together.
        const int symbol = choice.symbol.isEmpty() ? 0 : symbolPoints() + 4;
        widest = std::max(widest, symbol + qCeil(metrics.horizontalAdvance(choice.title)));
    }
    const int arrow = arrowWidth(size_) + arrowInset;
    return {2 * focusRingRoom + leading + widest + gap + arrow, 2 * focusRingRoom + shapeHeight(size_)};
}

QSize KitPicker::minimumSizeHint() const
{
    const int arrow = arrowWidth(size_) + arrowInset;
    // Room for about four average characters of title; a symbol gets no allowance of its own.
    return {2 * focusRingRoom + leading + 4 * fontMetrics().averageCharWidth() + gap + arrow,
            2 * focusRingRoom + shapeHeight(size_)};
}

QRectF KitPicker::arrowRect() const
{
    const QRectF shape = shapeRect();
    const qreal side = arrowWidth(size_);
    // In a regular shape running from 0 to 110 the column starts at 110 - 7 - 9 = 94, or at 7 when
    // mirrored.
    const qreal x = isRightToLeft() ? shape.left() + arrowInset : shape.right() - arrowInset - side;
    return {x, shape.top(), side, shape.height()};
}

void KitPicker::paintEvent(QPaintEvent*)
{
    const bool dark = look().palette.dark;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    const QRectF shape = shapeRect();
    const qreal radius = size_ == ControlSize::regular ? 6 : 5;
    // The face of the kit's bordered buttons, so a chooser reads as one of them.
    paintShadow(painter, shape, radius, 2, QPointF(0, 1), blackAt(dark ? 0.30 : 0.12));
    QPainterPath path;
    path.addRoundedRect(shape, radius, radius);
    painter.fillPath(path, look().gradientActive ? materialColour(dark) : (dark ? greyOf(0.24) : QColor(Qt::white)));
    if (isDown())
        painter.fillPath(path, control_colours::pressedWash(look()));
    else if (isEnabled() && underMouse())
        painter.fillPath(path, look().palette.controlWash());
    painter.setPen(QPen(dark ? whiteAt(0.12) : blackAt(0.14), 1));
    // A one pixel pen is centred on its path, so half a pixel inward keeps the whole border inside
    // the shape.
    painter.drawRoundedRect(shape.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);

    // One downward arrow at the trailing end, as this desktop's combo boxes have.
    const QRectF arrow = arrowRect();
    // For a regular picker half is 9 / 2 - 1 = 3.5, giving an arrow 7 wide and 3.5 high.
    const qreal half = arrow.width() / 2 - 1;
    const QPointF c = arrow.center() + QPointF(0, 0.5);
    painter.setPen(QPen(look().palette.secondaryText(), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF down[] = {c + QPointF(-half, -half / 2), c + QPointF(0, half / 2), c + QPointF(half, -half / 2)};
    painter.drawPolyline(down, 3);

    QRectF label = shape.adjusted(leading, 0, -(arrow.width() + arrowInset + gap), 0);
    const bool mirrored = isRightToLeft();
    // Swaps the two margins. At regular size the label starts with 8 on the left and 22 on the
    // right; moving it by 22 - 8 = 14 leaves 22 on the left for the arrow and 8 on the right.
    if (mirrored)
        label.translate(arrow.width() + arrowInset + gap - leading, 0);
    const Choice* choice = find(current_);
    if (choice && !choice->symbol.isEmpty()) {
        const int points = symbolPoints();
        const QPixmap picture = symbols::pixmap(choice->symbol, look().palette.primaryText(), points, devicePixelRatioF());
        const qreal x = mirrored ? label.right() - points : label.left();
        painter.drawPixmap(QPointF(x, label.center().y() - points / 2.0), picture);
        if (mirrored)
            label.setRight(label.right() - points - 4);
        else
            label.setLeft(label.left() + points + 4);
    }
    if (choice) {
        painter.setPen(look().palette.primaryText());
        painter.setFont(font());
        drawControlLabel(painter, label, choice->title);
    }
    paintFocusRing(painter, shape, radius);
}

void KitPicker::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        // Accepted even when there is nothing to move, so the arrow key does not travel on to the
        // parent widget.
        event->accept();
        if (choices_.empty() || !isEnabled())
            return;
        const auto at = std::find_if(choices_.begin(), choices_.end(), [this](const Choice& c) { return c.key == current_; });
        // With no valid current choice the index is -1, and both keys land on the first one: Up
        // gives max(0, -2) = 0 and Down gives min(size - 1, 0) = 0. At the ends the index is held,
        // not wrapped.
        std::ptrdiff_t index = at == choices_.end() ? -1 : at - choices_.begin();
        index = event->key() == Qt::Key_Up ? std::max<std::ptrdiff_t>(0, index - 1)
                                           : std::min<std::ptrdiff_t>(std::ptrdiff_t(choices_.size()) - 1, index + 1);
        choose(choices_[std::size_t(index)].key);
        return;
    }
    KitButton::keyPressEvent(event);
}

} // namespace nimbrel
