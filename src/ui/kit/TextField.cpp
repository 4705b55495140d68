/*
 * A line edit that draws its own box and leading symbol beneath Qt's text. Typing reaches the
 * draft keeper through textEdited, and outside text comes back through showOutside. The clear
 * button and Escape share clearAsEdit, which reports the emptied text itself. placeClearButton
 * runs after construction, text changes and resizes, and keeps the text margins and the button's
 * place and visibility in agreement.
 */
#include "ui/kit/TextField.h"

#include "ui/kit/AccessibleText.h"
#include "ui/kit/FieldKeys.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/Symbols.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QtMath>

namespace nimbrel {

namespace {
// Qt's line edit keeps this much of its own on each side of the text.
constexpr int lineEditMargin = 2;
constexpr int symbolGap = 6;
constexpr int clearBox = 14;
} // namespace

TextField::TextField(Theme& theme, const QString& accessibleName, const QString& placeholder, FieldFace face,
                     QWidget* parent)
    : QLineEdit(parent)
    , face_(std::move(face))
    , draft_([this] { return text(); }, [this](const QString& text) { showOutside(text); })
{
    setFrame(false);
    setAccessibleNameIfNew(this, accessibleName);
    setPlaceholderText(placeholder);
    setFont(face_.style.font());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const QMargins padding = face_.boxed ? face_.padding : QMargins();
    // Qt adds its own 2 pixels beside the text, so a padding of 8 is set as 6; a padding under 2
    // stops at 0.
    setContentsMargins(std::max(0, padding.left() - lineEditMargin), padding.top(),
                       std::max(0, padding.right() - lineEditMargin), padding.bottom());
    if (!face_.leadingSymbol.isEmpty())
        symbols::prepare(face_.leadingSymbol, face_.style.symbolPoints(), devicePixelRatioF());
    if (!face_.clearButton.isEmpty()) {
        clear_ = new IconButton(theme,
                                {.symbol = QStringLiteral("xmark.circle.fill"),
                                 .points = face_.style.symbolPoints(),
                                 .role = ColourRole::muted,
                                 .box = {clearBox, clearBox}},
                                face_.clearButton, this);
        clear_->hide();
        clear_->onClick([this] {
            clearAsEdit();
            // The focus comes back as the button had it: a click shows no ring.
            setFocus(clear_->showsFocusRing() ? Qt::TabFocusReason : Qt::MouseFocusReason);
        });
    }
    placeClearButton();
    connect(this, &QLineEdit::textChanged, this, [this] { placeClearButton(); });
    // textEdited is not emitted for setText, so text shown from outside does not return as an
    // edit.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) { draft_.edited(text); });
    followFieldLook(this, theme, look_);
}

void TextField::bindDraft(std::function<QString()> current, std::function<void(const QString&)> edited)
{
    draft_.bind(this, std::move(current), std::move(edited));
}

void TextField::onSubmit(std::function<void()> action)
{
    submit_ = std::move(action);
}

void TextField::showOutside(const QString& text)
{
    const int caret = cursorPosition();
    // Has to be read before setText moves the caret. A caret at the end of "abc" follows to the
    // end of "abcdef", while one at 1 stays at 1.
    const bool atEnd = caret == this->text().size();
    setText(text);
    setCursorPosition(atEnd ? int(text.size()) : std::min(caret, int(text.size())));
}

void TextField::placeClearButton()
{
    const bool clearable = clear_ != nullptr && !text().isEmpty();
    const int leading = face_.leadingSymbol.isEmpty() ? 0 : face_.style.symbolPoints() + symbolGap;
    // The margins keep the text clear of the symbol and the button: 14 plus 6 gives 20 pixels on
    // the right while there is text to clear, and none otherwise.
    setTextMargins(leading, 0, clearable ? clearBox + symbolGap : 0, 0);
    if (clear_ == nullptr)
        return;
    const int right = face_.boxed ? face_.padding.right() : 0;
    // In a boxed field 200 wide and 30 high with a right padding of 8, the button sits at (178,
    // 8).
    clear_->move(width() - right - clearBox, (height() - clearBox) / 2);
    clear_->setVisible(clearable);
}

QSize TextField::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const int line = qCeil(QFontMetricsF(font()).height()) + 2;
    return {QLineEdit::sizeHint().width(), line + margins.top() + margins.bottom()};
}

QSize TextField::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    return {fontMetrics().averageCharWidth() * 4 + margins.left() + margins.right() + textMargins().left()
                + textMargins().right(),
            sizeHint().height()};
}

void TextField::paintEvent(QPaintEvent* event)
{
    {
        // The inner scope ends this painter before QLineEdit opens its own on the same widget, as
        // only one may be active at a time. Painting first also puts the box under the text.
        QPainter painter(this);
        painter.setOpacity(isEnabled() ? 1.0 : 0.5);
        if (face_.boxed)
            paintFieldBox(painter, QRectF(rect()), face_, look_, hasFocus(), showsFocusRing());
        if (!face_.leadingSymbol.isEmpty()) {
            const int points = face_.style.symbolPoints();
            const QPixmap symbol = symbols::pixmap(face_.leadingSymbol, look_.palette.secondaryText(), points,
                                                   devicePixelRatioF());
            const int left = face_.boxed ? face_.padding.left() : 0;
            painter.drawPixmap(QPointF(left, (height() - points) / 2.0), symbol);
        }
    }
    QLineEdit::paintEvent(event);
}

// Asked by both event and keyPressEvent, so the Escape claimed from shortcuts is the one that then
// clears. During composition the key is left to the input method.
bool TextField::clearsOnEscape(const QKeyEvent& event) const
{
    return event.key() == Qt::Key_Escape && event.modifiers() == Qt::NoModifier && clear_ != nullptr
        && !text().isEmpty() && !draft_.composing();
}

void TextField::clearAsEdit()
{
    // clear() does not emit textEdited, so the draft is told directly on the next line.
    clear();
    draft_.edited(text());
}

bool TextField::event(QEvent* event)
{
    // Claimed before any shortcut of the window's (a sheet's Cancel) takes it.
    if (event->type() == QEvent::ShortcutOverride && clearsOnEscape(static_cast<const QKeyEvent&>(*event))) {
        // Accepting the override makes Qt deliver the key as an ordinary press, and keyPressEvent
        // does the clearing.
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void TextField::keyPressEvent(QKeyEvent* event)
{
    if (clearsOnEscape(*event)) {
        clearAsEdit();
        event->accept();
        return;
    }
    // A Return that takeReturn declines goes to the line edit like other keys.
    if (!takeReturn(event, draft_.composing(), submit_))
        QLineEdit::keyPressEvent(event);
}

void TextField::inputMethodEvent(QInputMethodEvent* event)
{
    QLineEdit::inputMethodEvent(event);
    // Comes after the base class, so text committed by this event is already in the field.
    draft_.preeditChanged(event->preeditString());
}

void TextField::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    // The button is placed from the field's width and height, so it has to move with them.
    placeClearButton();
}

} // namespace nimbrel
