/*
 * A plain-text editor that grows with its text. Changes of text, layout or width end in
 * textHeightChanged, which stores the height that sizeHint returns and has the parent layout ask
 * again. The draft keeper is given draftText to read and showOutside to write, while shown_ and
 * showingOutside_ keep preedit signals and outside writes from being reported as edits. Painting
 * has two parts: event draws the box on the editor itself, and paintEvent draws the text and the
 * overlay bar on the viewport.
 */
#include "ui/kit/TextEditor.h"

#include "ui/kit/FieldKeys.h"

#include <QAbstractTextDocumentLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtMath>

#include <utility>

namespace nimbrel {

// The limits are put in order here because contentHeight clamps between them: {0, 3} becomes {1,
// 3} and {4, 2} becomes {4, 4}.
TextEditor::TextEditor(Theme& theme, const QString& accessibleName, const QString& placeholder, FieldFace face,
                       TextLines lines, QWidget* parent)
    : QPlainTextEdit(parent)
    , face_(std::move(face))
    , lines_ {std::max(1, lines.minimum), std::max({1, lines.minimum, lines.maximum})}
    , draft_([this] { return draftText(); }, [this](const QString& text) { showOutside(text); })
{
    setFrameShape(QFrame::NoFrame);
    setAccessibleName(accessibleName);
    setPlaceholderText(placeholder);
    setFont(face_.style.font());
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    document()->setDocumentMargin(0);
    viewport()->setAutoFillBackground(false);
    setViewportMargins(face_.boxed ? face_.padding : QMargins());
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { textHeightChanged(); });
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // A preedit changing signals too; only the text itself is an edit.
        QString text = draftText();
        if (text != shown_) {
            // Recorded for outside text too, or the next preedit signal would find a difference
            // and report that text as the user's edit.
            shown_ = std::move(text);
            if (!showingOutside_)
                draft_.edited(shown_);
        }
        textHeightChanged();
    });
    followFieldLook(this, theme, look_);
    textHeightChanged();
}

void TextEditor::bindDraft(std::function<QString()> current, std::function<void(const QString&)> edited)
{
    draft_.bind(this, std::move(current), std::move(edited));
}

void TextEditor::onSubmit(std::function<void()> action)
{
    submit_ = std::move(action);
}

QString TextEditor::draftText() const
{
    // toPlainText would also turn no-break spaces into spaces.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    return text;
}

// Replacing the text resets the cursor, so the caret is read first and put back afterwards: at the
// new end if it was at the old one, else at its old position, cut to the new length.
void TextEditor::showOutside(const QString& text)
{
    QTextCursor cursor = textCursor();
    const int caret = cursor.position();
    const bool atEnd = cursor.atEnd();
    // textChanged is emitted from within setPlainText, so the flag has to be up for just that
    // call.
    showingOutside_ = true;
    setPlainText(text);
    showingOutside_ = false;
    cursor = textCursor();
    // characterCount includes the final paragraph separator: "abc" counts 4, and its last caret
    // position is 3.
    cursor.setPosition(atEnd ? document()->characterCount() - 1 : std::min(caret, document()->characterCount() - 1));
    setTextCursor(cursor);
}

qreal TextEditor::lineHeight() const
{
    // As the editor lays a line out, on whole pixels: more than the font's spacing.
    const QTextBlock first = document()->firstBlock();
    // Called for its side effect: it lays the block out if that has not happened yet, so that
    // lineAt(0) below has a line to give.
    blockBoundingRect(first);
    if (first.layout() != nullptr && first.layout()->lineCount() > 0)
        return first.layout()->lineAt(0).height();
    return QFontMetricsF(font()).lineSpacing();
}

// The sum stops once it reaches the maximum, so a long text costs no more than its first few
// blocks. With 18 pixel lines and limits 1 to 5, two lines give 36 and forty give 90.
qreal TextEditor::contentHeight() const
{
    const qreal line = lineHeight();
    const qreal most = line * lines_.maximum;
    qreal height = 0;
    for (QTextBlock block = document()->begin(); block.isValid() && height < most; block = block.next())
        height += blockBoundingRect(block).height();
    return std::clamp(height, line * lines_.minimum, most);
}

int TextEditor::shownLines() const
{
    return qRound(contentHeight() / lineHeight());
}

void TextEditor::textHeightChanged()
{
    // Qt's editor scrolls unless a pixel more than its lines is free.
    const int height = qCeil(contentHeight()) + 1;
    // resizeEvent leads back here, so asking for a new layout only on a real change lets the
    // exchange settle.
    if (height != height_) {
        height_ = height;
        updateGeometry();
    }
    // The overlay bar can change while the height stays at its maximum.
    viewport()->update();
}

QSize TextEditor::sizeHint() const
{
    const QMargins padding = face_.boxed ? face_.padding : QMargins();
    return {fontMetrics().averageCharWidth() * 24 + padding.left() + padding.right(),
            height_ + padding.top() + padding.bottom()};
}

QSize TextEditor::minimumSizeHint() const
{
    const QMargins padding = face_.boxed ? face_.padding : QMargins();
    return {fontMetrics().averageCharWidth() * 4 + padding.left() + padding.right(), sizeHint().height()};
}

bool TextEditor::event(QEvent* event)
{
    // The editor's own face, around its viewport: the box and its focus ring.
    if (event->type() == QEvent::Paint) {
        if (face_.boxed) {
            QPainter painter(this);
            painter.setOpacity(isEnabled() ? 1.0 : 0.5);
            paintFieldBox(painter, QRectF(rect()), face_, look_, hasFocus(), showsFocusRing());
        }
        return true;
    }
    return QPlainTextEdit::event(event);
}

void TextEditor::paintEvent(QPaintEvent* event)
{
    QPlainTextEdit::paintEvent(event);
    const QScrollBar* bar = verticalScrollBar();
    if (bar->maximum() <= bar->minimum())
        return;
    // Where the shown lines are in the whole text, as an overlay scroller shows it.
    const qreal range = bar->maximum() - bar->minimum() + bar->pageStep();
    const qreal track = viewport()->height();
    // With 20 lines, 5 of them shown, the bar runs from 0 to 15 with a page step of 5. On a 100
    // pixel track the length is 25, and at value 15 the top is 75, so it ends flush. The early
    // return above keeps the next division from being by zero.
    const qreal length = std::max<qreal>(12, track * bar->pageStep() / range);
    const qreal top = (track - length) * (bar->value() - bar->minimum()) / (bar->maximum() - bar->minimum());
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look_.palette.mutedSymbol());
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    const qreal x = rightToLeft ? 0 : viewport()->width() - 3;
    painter.drawRoundedRect(QRectF(x, top, 3, length), 1.5, 1.5);
}

void TextEditor::keyPressEvent(QKeyEvent* event)
{
    if (takeReturn(event, draft_.composing(), submit_))
        return;
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the numeric keypad carries this modifier and should count as a plain Return.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (isReturn && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
        // A new paragraph, not Qt's line separator for Shift+Return.
        QTextCursor cursor = textCursor();
        // One edit block makes removing the selection and splitting the paragraph a single undo
        // step.
        cursor.beginEditBlock();
        cursor.removeSelectedText();
        cursor.insertBlock();
        cursor.endEditBlock();
        setTextCursor(cursor);
        ensureCursorVisible();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextEditor::inputMethodEvent(QInputMethodEvent* event)
{
    QPlainTextEdit::inputMethodEvent(event);
    // Told after the base class has handled the event, so committed text is already in the
    // document.
    draft_.preeditChanged(event->preeditString());
}

void TextEditor::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    // A new width can wrap the text into a different number of lines.
    textHeightChanged();
}

} // namespace nimbrel
