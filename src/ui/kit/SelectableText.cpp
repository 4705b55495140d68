#include "ui/kit/SelectableText.h"

#include "base/Observation.h"
#include "ui/kit/FieldChrome.h"
#include "ui/kit/Theme.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>

namespace nimbrel {

SelectableText::SelectableText(Theme& theme, const QString& text, TextStyle style, ColourRole role, bool wraps,
                               QWidget* parent)
    : TextLabel(theme, text, style, role, parent)
    , theme_(theme)
{
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::StrongFocus);
    setWordWrap(wraps);
    if (wraps) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    bind(this, [this] {
        const ThemedWidget::Look look = lookOf(theme_);
        accent_ = look.accent;
        QPalette palette = this->palette();
        QColor selection = look.accent;
        selection.setAlphaF(0.32f);
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::Highlight, selection);
            palette.setColor(group, QPalette::HighlightedText, palette.color(QPalette::WindowText));
        }
        setPalette(palette);
        update();
    });
}

// QLabel's own measures and drawing: the label's one-line shortcut draws no selection.
QSize SelectableText::sizeHint() const
{
    return QLabel::sizeHint();
}

QSize SelectableText::minimumSizeHint() const
{
    return QLabel::minimumSizeHint();
}

void SelectableText::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!showsFocusRing())
        return;
    QPainter painter(this);
    paintInnerFocusRing(painter, QRectF(rect()), 4, accent_);
}

void SelectableText::focusInEvent(QFocusEvent* event)
{
    origin_.focusIn(event->reason());
    TextLabel::focusInEvent(event);
    // QLabel has no caret until the first key, which it spends placing one.
    if (!hasSelectedText())
        setSelection(0, 0);
    update();
}

void SelectableText::focusOutEvent(QFocusEvent* event)
{
    TextLabel::focusOutEvent(event);
    update();
}

void SelectableText::mousePressEvent(QMouseEvent* event)
{
    origin_.clicked();
    TextLabel::mousePressEvent(event);
    update();
}

} // namespace nimbrel
