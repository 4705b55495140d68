/*
 * Frames a text field or editor placed inside it and paints the focus state on the field's behalf.
 * The inner field is looked up each time it is needed, not stored, so it can be added after
 * construction. Focus changes across the application and the field's own cue trigger the repaints.
 */
#include "ui/kit/FieldBox.h"

#include "ui/kit/TextEditor.h"
#include "ui/kit/TextField.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace nimbrel {

FieldBox::FieldBox(Theme& theme, FieldFace face, int spacing, QWidget* parent)
    : ThemedWidget(theme, parent)
    , face_(std::move(face))
    , row_(new QHBoxLayout(this))
{
    row_->setContentsMargins(face_.padding);
    row_->setSpacing(spacing);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The box is still empty here, so the cue is looked for at each focus change. That runs many
    // times, and the unique connection keeps a cue from being connected more than once.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget* to) {
        if ((from != nullptr && isAncestorOf(from)) || (to != nullptr && isAncestorOf(to)))
            update();
        // A key pressed in the field brings its ring, which the box draws.
        if (const KeyboardFocusCue* cue = fieldCue())
            connect(cue, &KeyboardFocusCue::changed, this, qOverload<>(&QWidget::update), Qt::UniqueConnection);
    });
}

// The field inside gives up the focus as it is destroyed, after the box
// itself is gone: the box no longer hears of it by then.
FieldBox::~FieldBox()
{
    disconnect(focusWatch_);
}

const KeyboardFocusCue* FieldBox::fieldCue() const
{
    // The search covers nested children too, and a TextField wins over a TextEditor if both are
    // present; field() keeps the same order, so focus and ring refer to the same one.
    if (auto* line = findChild<TextField*>())
        return &line->focusCue();
    auto* editor = findChild<TextEditor*>();
    return editor != nullptr ? &editor->focusCue() : nullptr;
}

QWidget* FieldBox::field() const
{
    if (auto* line = findChild<TextField*>())
        return line;
    return findChild<TextEditor*>();
}

bool FieldBox::fieldHasFocus() const
{
    const QWidget* inside = field();
    return inside != nullptr && inside->hasFocus();
}

bool FieldBox::showsFocusRing() const
{
    const KeyboardFocusCue* cue = fieldCue();
    return cue != nullptr && cue->shows();
}

void FieldBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    paintFieldBox(painter, QRectF(rect()), face_, look(), fieldHasFocus(), showsFocusRing());
}

void FieldBox::mousePressEvent(QMouseEvent* event)
{
    // A press that reaches the box itself, on its padding for example, moves the focus to the
    // field. With no field, or a disabled one, the press gets the default handling.
    if (QWidget* inside = field(); inside != nullptr && inside->isEnabled()) {
        inside->setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    ThemedWidget::mousePressEvent(event);
}

} // namespace nimbrel
