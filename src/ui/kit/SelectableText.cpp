#include "ui/kit/SelectableText.h"

#include "base/Observation.h"
#include "ui/kit/FieldChrome.h"
#include "ui/kit/Theme.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QMenu>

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
}

void SelectableText::changeEvent(QEvent* event)
{
    TextLabel::changeEvent(event);
    if (event->type() != QEvent::PaletteChange)
        return;
    // Disabled, the text's own colour at half strength, whatever the scheme
    // (a selectable label draws its disabled text in the text role).
    QColor dimmed = palette().color(QPalette::Active, QPalette::WindowText);
    dimmed.setAlphaF(dimmed.alphaF() * 0.5f);
    if (palette().color(QPalette::Disabled, QPalette::Text) != dimmed
        || palette().color(QPalette::Disabled, QPalette::WindowText) != dimmed) {
        QPalette changed = palette();
        changed.setColor(QPalette::Disabled, QPalette::WindowText, dimmed);
        changed.setColor(QPalette::Disabled, QPalette::Text, dimmed);
        setPalette(changed);
    }
}

void SelectableText::focusInEvent(QFocusEvent* event)
{
    TextLabel::focusInEvent(event);
    // QLabel has no caret until the first key, which it spends placing one.
    if (!hasSelectedText())
        setSelection(0, 0);
}

void SelectableText::contextMenuEvent(QContextMenuEvent* event)
{
    // QLabel has a menu only over a link. These are the texts of Qt's own
    // text menus, so a label's menu reads as a field's does.
    const auto withKeys = [](const char* title, QKeySequence::StandardKey keys) {
        return QCoreApplication::translate("QWidgetTextControl", title) + u'\t'
            + QKeySequence(keys).toString(QKeySequence::NativeText);
    };
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(withKeys("&Copy", QKeySequence::Copy), this,
                                    [this] { QApplication::clipboard()->setText(selectedText()); });
    copy->setEnabled(hasSelectedText());
    menu->addSeparator();
    menu->addAction(withKeys("Select All", QKeySequence::SelectAll), this,
                    [this] { setSelection(0, int(text().size())); });
    menu->popup(event->globalPos());
    event->accept();
}

} // namespace nimbrel
