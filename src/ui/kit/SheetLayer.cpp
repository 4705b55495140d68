#include "ui/kit/SheetLayer.h"

#include "ui/kit/AccessibleRole.h"
#include "ui/kit/ConsolePanel.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace nimbrel {

namespace {
// The card's surface, with room around it for its shadow.
class SheetCard : public ThemedWidget {
public:
    explicit SheetCard(Theme& theme, QWidget* parent)
        : ThemedWidget(theme, parent)
    {
        setAccessibleRole(this, QAccessible::Dialog);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintConsolePanel(painter, QRectF(rect()).adjusted(12, 8, -12, -16), look().palette, false, true);
    }
};

bool isTabStop(const QWidget* widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && !widget->isHidden();
}
} // namespace

SheetLayer::SheetLayer(Theme& theme, QWidget* host, QWidget* content, int cardWidth, std::function<void()> onEscape)
    : ThemedWidget(theme, host)
    , host_(host)
    , card_(new SheetCard(theme, this))
    , onEscape_(std::move(onEscape))
    , focusBefore_(host->window()->focusWidget())
{
    auto* box = new QVBoxLayout(card_);
    box->setContentsMargins(12, 8, 12, 16);
    box->addWidget(content);
    card_->setFixedWidth(cardWidth + 24);
    setFocusPolicy(Qt::StrongFocus);
    host_->installEventFilter(this);
    card_->installEventFilter(this);
    fit();
    raise();
    show();
    focusContent(content);
}

void SheetLayer::dismiss()
{
    // Given back as a closing menu gives it: a button keeps the ring it had, or had not.
    if (QWidget* before = focusBefore_; before && !isAncestorOf(before) && before->isEnabled() && before->isVisible())
        before->setFocus(Qt::PopupFocusReason);
    hide();
    deleteLater();
}

QList<QWidget*> SheetLayer::tabStops() const
{
    QList<QWidget*> stops;
    for (QWidget* next = card_->nextInFocusChain(); next != card_; next = next->nextInFocusChain()) {
        if (card_->isAncestorOf(next) && isTabStop(next))
            stops.append(next);
    }
    return stops;
}

void SheetLayer::focusContent(QWidget* content)
{
    // Without a ring until a key is pressed, as at a window's first focus.
    const QList<QWidget*> stops = tabStops();
    QWidget* target = content->focusProxy() ? content : stops.isEmpty() ? static_cast<QWidget*>(this) : stops.first();
    target->setFocus(Qt::PopupFocusReason);
}

bool SheetLayer::focusNextPrevChild(bool next)
{
    // Tab goes round the card's controls and never behind the sheet.
    const QList<QWidget*> stops = tabStops();
    if (stops.isEmpty())
        return true;
    const qsizetype at = stops.indexOf(QApplication::focusWidget());
    const qsizetype count = stops.size();
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Scrolled out of sight in a body that scrolls, the whole control comes into sight.
    QWidget* stop = stops[to];
    for (QWidget* inside = stop->parentWidget(); inside != nullptr && inside != card_; inside = inside->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(inside);
        if (area == nullptr || area->widget() == nullptr || !area->widget()->isAncestorOf(stop))
            continue;
        const QRect shape(stop->mapTo(area->widget(), QPoint()), stop->size());
        area->ensureVisible(shape.center().x(), shape.center().y(), shape.width() / 2 + 4, shape.height() / 2 + 4);
    }
    return true;
}

void SheetLayer::fit()
{
    setGeometry(host_->rect());
    const int natural = card_->heightForWidth(card_->width()) > 0 ? card_->heightForWidth(card_->width())
                                                                   : card_->sizeHint().height();
    // Never taller than the window: a content that can give up height (a scrolling body) does.
    const QSize size(card_->width(), std::max(std::min(natural, height()), card_->minimumSizeHint().height()));
    card_->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
}

bool SheetLayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == host_ && event->type() == QEvent::Resize)
        fit();
    if (watched == card_ && event->type() == QEvent::LayoutRequest)
        fit();
    return ThemedWidget::eventFilter(watched, event);
}

void SheetLayer::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && onEscape_) {
        onEscape_();
        return;
    }
    ThemedWidget::keyPressEvent(event);
}

void SheetLayer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), blackAt(look().palette.dark ? 0.4 : 0.22));
}

} // namespace nimbrel
