/*
 * Builds a group of radio buttons in which a single button can be reached with Tab and the arrow
 * keys move the choice. A button does not move anything itself on an arrow; it emits
 * stepRequested, and the group finds the neighbour, focuses it and chooses it. Clicks and arrow
 * steps both end in choose(), which emits chosen when the choice differs, while setCurrent()
 * changes the buttons silently. choices_ and buttons_ run in parallel by index, and chosen_ is an
 * index into both, or -1 for none.
 */
#include "ui/kit/KitRadioGroup.h"

#include "ui/kit/KitAccessibility.h"
#include "ui/kit/KitButton.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace nimbrel {

KitRadioButton::KitRadioButton(Theme& theme, const QString& title, ControlSize size, QWidget* parent)
    : QRadioButton(parent)
    , parts_(title, size)
{
    parts_.setUp(*this, theme, look_);
}

QSize KitRadioButton::sizeHint() const
{
    return parts_.sizeHint(font());
}

QRectF KitRadioButton::circleRect() const
{
    return parts_.markRect(*this);
}

void KitRadioButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    const QRectF circle = circleRect();
    painter.setPen(Qt::NoPen);
    if (isChecked()) {
        painter.setBrush(look_.accent);
        painter.drawEllipse(circle);
    } else {
        painter.setBrush(control_colours::offFill(look_));
        painter.setPen(QPen(control_colours::offEdge(look_), 1));
        painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
        painter.setPen(Qt::NoPen);
    }
    if (isDown()) {
        painter.setBrush(control_colours::pressedWash(look_));
        painter.drawEllipse(circle);
    }
    if (isChecked()) {
        const qreal dot = circle.width() * 0.4;
        painter.setBrush(look_.onAccent);
        painter.drawEllipse(QRectF(circle.center() - QPointF(dot / 2, dot / 2), QSizeF(dot, dot)));
    }
    parts_.drawTitle(painter, *this, look_);
    if (cue_.shows())
        paintFocusRing(painter, circle, circle.width() / 2, look_.accent);
}

void KitRadioButton::keyPressEvent(QKeyEvent* event)
{
    const bool mirrored = isRightToLeft();
    switch (event->key()) {
    // Arrows return before QRadioButton sees them, because Qt's own arrow handling would move
    // among the exclusive buttons without going through the group.
    case Qt::Key_Up: Q_EMIT stepRequested(-1); return;
    case Qt::Key_Down: Q_EMIT stepRequested(1); return;
    // Left means the previous choice, but the next one in a right-to-left layout, where the row
    // runs the other way.
    case Qt::Key_Left: Q_EMIT stepRequested(mirrored ? 1 : -1); return;
    case Qt::Key_Right: Q_EMIT stepRequested(mirrored ? -1 : 1); return;
    default: break;
    }
    if (!handleToggleKey(*this, *event))
        QRadioButton::keyPressEvent(event);
}

KitRadioGroup::KitRadioGroup(Theme& theme, const QString& accessibleName, std::vector<Choice> choices,
                             Qt::Orientation orientation, ControlSize size, QWidget* parent)
    : QWidget(parent)
    , choices_(std::move(choices))
{
    useKitAccessibility();
    setAccessibleName(accessibleName);
    auto* layout = new QBoxLayout(orientation == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(orientation == Qt::Vertical ? 4 : 16);
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        auto* button = new KitRadioButton(theme, choices_[i].title, size, this);
        layout->addWidget(button, 0, Qt::AlignLeading);
        buttons_.push_back(button);
        // clicked, unlike toggled, is not emitted by setChecked(), which keeps setCurrent() from
        // reporting a choice. The captured index stays valid because neither vector changes length
        // after construction.
        connect(button, &QAbstractButton::clicked, this, [this, i] { choose(i); });
        connect(button, &KitRadioButton::stepRequested, this, [this, i](int step) {
            const auto next = std::ptrdiff_t(i) + step;
            // A step past either end or onto a disabled button does nothing: it neither wraps
            // around nor skips to the next enabled one.
            if (next < 0 || next >= std::ptrdiff_t(buttons_.size()) || !buttons_[std::size_t(next)]->isEnabled())
                return;
            // setFocus() works whatever the focus policy, so the neighbour can take the focus
            // before choose() makes it the Tab stop.
            buttons_[std::size_t(next)]->setFocus(Qt::TabFocusReason);
            choose(std::size_t(next));
        });
    }
    keepOneTabStop();
}

void KitRadioGroup::setCurrent(const QString& key)
{
    chosen_ = -1;
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        if (choices_[i].key == key)
            chosen_ = std::ptrdiff_t(i);
        // Unchecking goes around the exclusivity, which would keep one checked.
        buttons_[i]->setAutoExclusive(false);
        buttons_[i]->setChecked(choices_[i].key == key);
        buttons_[i]->setAutoExclusive(true);
    }
    keepOneTabStop();
}

QString KitRadioGroup::current() const
{
    return chosen_ < 0 ? QString() : choices_[std::size_t(chosen_)].key;
}

void KitRadioGroup::choose(std::size_t index)
{
    // A clicked button is already checked; an arrow step needs this, and auto-exclusivity then
    // unchecks the previous one.
    buttons_[index]->setChecked(true);
    keepOneTabStop();
    if (std::ptrdiff_t(index) == chosen_)
        return;
    // Updated before the signal, so a listener calling current() gets the new key.
    chosen_ = std::ptrdiff_t(index);
    Q_EMIT chosen(choices_[index].key);
}

// Must run after a change of the checked button, since it reads the buttons and not chosen_. The
// others keep ClickFocus, so the mouse can still focus them. With no buttons, begin() equals end()
// and nothing happens.
void KitRadioGroup::keepOneTabStop()
{
    auto stop = std::find_if(buttons_.begin(), buttons_.end(), [](auto* button) { return button->isChecked(); });
    if (stop == buttons_.end())
        stop = buttons_.begin();
    for (auto it = buttons_.begin(); it != buttons_.end(); ++it)
        (*it)->setFocusPolicy(it == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace nimbrel
