#include "ui/kit/LazyShownWhile.h"

#include <QVBoxLayout>

namespace nimbrel::layout {

namespace {

bool takesTab(const QWidget* widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) && widget->focusProxy() == nullptr;
}

} // namespace

void placeInFocusChain(QWidget* host, QWidget* after)
{
    QList<QWidget*> stops;
    for (QWidget* w = host->nextInFocusChain(); w != host; w = w->nextInFocusChain()) {
        if (host->isAncestorOf(w) && takesTab(w))
            stops.append(w);
    }
    for (QWidget* stop : stops) {
        QWidget::setTabOrder(after, stop);
        after = stop;
    }
}

void placeInFocusChain(QWidget* host)
{
    for (QWidget* w = host->previousInFocusChain(); w != host; w = w->previousInFocusChain()) {
        if (!host->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus) {
            placeInFocusChain(host, w);
            return;
        }
    }
    // Nothing before it: the end of the chain is as good a place.
}

Item lazyShownWhile(std::function<bool()> holds, std::function<Item()> make)
{
    return Item(Item::Place([holds = std::move(holds), make = std::move(make)](Slot& into, Theme& theme) {
        auto* host = new QWidget;
        auto* column = new QVBoxLayout(host);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto built = std::make_shared<bool>(false);
        bind(host, [host, &theme, holds, make, built] {
            const bool shown = holds();
            if (shown && !*built) {
                *built = true;
                Untracked untracked;
                detail::placeInHost(host, theme, make());
                placeInFocusChain(host);
            }
            setShown(host, shown);
        });
        into.addWidget(host, 0, {});
    }));
}

} // namespace nimbrel::layout
