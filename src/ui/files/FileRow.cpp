/*
 * Shows one file transfer as a row in a list and turns keys, clicks and a context menu into the
 * callbacks in Actions. The constructor lays out the contents once from its own copy of the
 * transfer; afterwards only selection, hover and focus change, and each of them just asks for a
 * repaint. The row changes no files or lists itself. What needs the file on disk is offered only
 * while hasLocalFile() holds, but removing the row from the list works without it.
 */
#include "ui/files/FileRow.h"

#include "model/RelativeAgeText.h"
#include "ui/kit/ConsoleBlocks.h"
#include "ui/kit/KeyActions.h"
#include "ui/kit/KeyboardFocusCue.h"
#include "ui/kit/Layout.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/Theme.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

namespace nimbrel {

namespace {
// The highlight is inset by this much on the left and right, and the contents by twice as much: in
// a row 300 wide the highlight runs from 6 to 294 and the contents from 12 to 288.
constexpr int outerPadding = 6;
constexpr qreal radius = 7;

QIcon symbolIcon(const QString& name, const QColor& colour, qreal ratio)
{
    return QIcon(symbols::pixmap(name, colour, 14, ratio));
}
} // namespace

QString FileRow::kindSymbol(FileKind kind)
{
    switch (kind) {
    case FileKind::image: return QStringLiteral("photo");
    case FileKind::video: return QStringLiteral("film");
    case FileKind::document: return QStringLiteral("doc.text");
    case FileKind::audio: return QStringLiteral("music.note");
    case FileKind::archive: return QStringLiteral("archivebox");
    }
    // Reached only by a value outside the enumerators, which then looks like a document. The
    // switch has no default, so a compiler can warn when a new kind is not handled.
    return QStringLiteral("doc.text");
}

FileRow::FileRow(Theme& theme, const Clock& clock, FileTransfer transfer, Actions actions,
                 std::function<bool()> isSelected, Observable<std::optional<QString>>* focus, QWidget* parent)
    : ThemedWidget(theme, parent)
    , transfer_(std::move(transfer))
    , actions_(std::move(actions))
    , isSelected_(std::move(isSelected))
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(transfer_.fileName);
    bindFocus(this, focus, transfer_.id);
    // The selection is read inside the binding so that a change of it runs this again; paintEvent
    // uses only the stored result.
    bind(this, [this] {
        selected_ = isSelected_();
        update();
    });

    using namespace layout;
    const bool sent = transfer_.direction == TransferDirection::toPhone;
    std::vector<Item> items;
    items.push_back(chip(kindSymbol(transfer_.kind), 30).follow([&theme](Chip* chip) {
        chip->setTint(theme.palette().secondaryText());
    }));
    items.push_back(column({.spacing = 2},
                           text(transfer_.fileName, {11, QFont::Medium}).elided(),
                           row({.spacing = 4, .align = Qt::AlignVCenter},
                               symbol(sent ? QStringLiteral("arrow.up.circle") : QStringLiteral("arrow.down.circle"), 10,
                                      ColourRole::secondary),
                               text(sent ? tr("Sent") : tr("Received"), {10, QFont::Normal}, ColourRole::secondary),
                               text(QStringLiteral("·"), {10, QFont::Normal}, ColourRole::secondary),
                               text(transfer_.sizeText(), {10, QFont::Normal}, ColourRole::secondary), spacer()))
                        .stretch(1));
    items.push_back(gap(6));
    items.push_back(text(relativeAgeText(transfer_.receivedAt, clock), {10, QFont::Normal}, ColourRole::muted));
    // Asked once, when the row is built; the keys, the double click and the menu ask again each
    // time they are used.
    if (hasLocalFile()) {
        // The buttons take no focus, so keyboard focus stays on the row, whose keys offer the same
        // two actions: Space or Return for the preview and Ctrl+S for the copy.
        const auto button = [](const QString& name, const QString& label, const QString& help, std::function<void()> act) {
            return iconButton({.symbol = name, .points = 10, .role = ColourRole::muted, .box = {20, 20}}, label,
                              std::move(act))
                .tooltip(help)
                .modify([](IconButton* button) { button->setFocusPolicy(Qt::NoFocus); });
        };
        items.push_back(button(QStringLiteral("eye"), tr("Preview"), tr("Preview"), [this] { actions_.preview(); }));
        items.push_back(button(QStringLiteral("square.and.arrow.down"), tr("Save a Copy"), tr("Save a Copy…"),
                               [this] { actions_.saveCopy(); }));
    }
    build(theme, stack(Qt::Horizontal, {.spacing = 10, .align = Qt::AlignVCenter}, std::move(items)), this);
    layout()->setContentsMargins(outerPadding + 6, 8, outerPadding + 6, 8);
}

void FileRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = QRectF(rect()).adjusted(outerPadding, 0, -outerPadding, 0);
    const bool dark = look().palette.dark;
    QColor fill = Qt::transparent;
    // Selection wins over hover, so a selected row looks the same with the pointer on it.
    if (selected_) {
        fill = look().accent;
        fill.setAlphaF(dark ? 0.2f : 0.13f);
    } else if (hovered_) {
        fill = dark ? whiteAt(0.08) : blackAt(0.04);
    }
    // The fill starts out transparent, and a row neither selected nor hovered skips the path
    // altogether.
    if (fill.alpha() > 0) {
        QPainterPath path;
        path.addRoundedRect(shape, radius, radius);
        painter.fillPath(path, fill);
    }
    // The ring is inset by 1.5, and its radius shrinks by the same amount, from 7 to 5.5, so that
    // its corners run parallel to those of the highlight.
    if (cue_.shows())
        paintFocusRing(painter, shape.adjusted(1.5, 1.5, -1.5, -1.5), radius - 1.5, look().accent, RingSide::inside);
}

void FileRow::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // The keypad flag is dropped so that it does not count in the exact comparison with Ctrl
    // further down.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Without a local file these keys do nothing here and fall through to the base class, as
    // Ctrl+Delete does below.
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (hasLocalFile()) {
            actions_.preview();
            return;
        }
    } else if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        // Ctrl alone separates the two: Delete or Shift+Delete takes the row off the list, while
        // Ctrl+Delete asks for the file itself to be deleted.
        if (!(modifiers & Qt::ControlModifier)) {
            actions_.removeRow();
            return;
        }
        if (hasLocalFile()) {
            actions_.deleteFile();
            // Ctrl must be the only modifier, so Ctrl+Shift+S is left to the base class.
            return;
        }
    } else if ((key == Qt::Key_S || key == Qt::Key_R) && modifiers == Qt::ControlModifier && hasLocalFile()) {
        key == Qt::Key_S ? actions_.saveCopy() : actions_.reveal();
        return;
    }
    ThemedWidget::keyPressEvent(event);
}

void FileRow::mousePressEvent(QMouseEvent* event)
{
    // A right click does not select: the context menu acts on the row under the pointer, whichever
    // row is selected.
    if (event->button() == Qt::LeftButton)
        actions_.select();
    ThemedWidget::mousePressEvent(event);
}

// The base class is not called, because QWidget's default treats a double click as another press
// and would select again; the first press has already done that.
void FileRow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && hasLocalFile())
        actions_.preview();
}

// Built anew for each opening, so its entries match whether the file is there now and its icons
// match the current colour and pixel ratio. Without a local file, “Remove from List” is the only
// entry.
QMenu* FileRow::makeMenu()
{
    auto* menu = new QMenu(this);
    // Nobody keeps the pointer once the menu is shown, so it deletes itself on closing; otherwise
    // each opening would leave a menu behind until the row goes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QColor colour = look().palette.primaryText();
    const qreal ratio = devicePixelRatioF();
    const auto add = [&](const QString& symbol, const QString& title, std::function<void()> act) {
        QAction* action = menu->addAction(symbolIcon(symbol, colour, ratio), title);
        // The row is the context object, so the connection ends with it. Each entry holds its own
        // copy of the callback.
        connect(action, &QAction::triggered, this, std::move(act));
    };
    if (hasLocalFile()) {
        add(QStringLiteral("eye"), tr("Preview"), actions_.preview);
        add(QStringLiteral("square.and.arrow.down"), tr("Save a Copy…"), actions_.saveCopy);
        add(QStringLiteral("folder"), tr("Show in Folder"), actions_.reveal);
        menu->addSeparator();
    }
    add(QStringLiteral("rectangle.badge.minus"), tr("Remove from List"), actions_.removeRow);
    if (hasLocalFile())
        add(QStringLiteral("trash"), tr("Delete File…"), actions_.deleteFile);
    return menu;
}

void FileRow::contextMenuEvent(QContextMenuEvent* event)
{
    // popup returns at once, unlike exec, so the menu must live on after this handler.
    makeMenu()->popup(event->globalPos());
}

void FileRow::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    ThemedWidget::enterEvent(event);
}

void FileRow::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    ThemedWidget::leaveEvent(event);
}

// The focus ring is drawn in paintEvent, so gaining or losing focus must ask for a repaint, or the
// ring would appear or vanish late.
void FileRow::focusInEvent(QFocusEvent* event)
{
    update();
    ThemedWidget::focusInEvent(event);
}

void FileRow::focusOutEvent(QFocusEvent* event)
{
    update();
    ThemedWidget::focusOutEvent(event);
}

} // namespace nimbrel
