/*
 * Covers a host widget with a dimmed layer and centres a card on it around the given content. The
 * constructor shows the layer and moves the focus in; after that the event filter refits it
 * whenever the host is resized or the card's layout changes. Nothing here closes the layer, which
 * is left to its users.
 */
#include "ui/main-window/SheetLayer.h"

#include "ui/kit/ConsolePanel.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace nimbrel {

namespace {
// The card's surface, with room around it for its shadow.
class SheetCard : public ThemedWidget {
public:
    using ThemedWidget::ThemedWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintConsolePanel(painter, QRectF(rect()).adjusted(12, 8, -12, -16), look().palette, false, true);
    }
};
} // namespace

SheetLayer::SheetLayer(Theme& theme, QWidget* host, QWidget* content, int cardWidth, std::function<void()> onEscape)
    : ThemedWidget(theme, host)
    , host_(host)
    , card_(new SheetCard(theme, this))
    , onEscape_(std::move(onEscape))
{
    auto* box = new QVBoxLayout(card_);
    box->setContentsMargins(12, 8, 12, 16);
    box->addWidget(content);
    // The 24 are the two side margins of 12, so a cardWidth of 400 gives a card of 424 and a
    // painted panel of 400.
    card_->setFixedWidth(cardWidth + 24);
    setFocusPolicy(Qt::StrongFocus);
    host_->installEventFilter(this);
    card_->installEventFilter(this);
    fit();
    raise();
    show();
    // Keyboard focus moves into the sheet and stays there while it is up.
    content->setFocus(Qt::OtherFocusReason);
    if (!content->hasFocus())
        content->nextInFocusChain()->setFocus(Qt::TabFocusReason);
}

void SheetLayer::fit()
{
    // The layer takes the host's size first, because the centring below uses its width and height.
    // heightForWidth() is -1 for a layout whose height does not depend on its width, and
    // sizeHint() then decides.
    setGeometry(host_->rect());
    const QSize size(card_->width(), card_->heightForWidth(card_->width()) > 0 ? card_->heightForWidth(card_->width())
                                                                                 : card_->sizeHint().height());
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
    // Keys arrive here once the focused child has ignored them. No member is touched after the
    // callback returns.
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
