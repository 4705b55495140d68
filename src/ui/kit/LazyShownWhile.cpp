/*
 * Puts an empty host widget in the layout at once, so the item keeps its position, and lets a
 * bound closure fill it on the first true answer and switch its visibility on every run.
 */
#include "ui/kit/LazyShownWhile.h"

#include <QVBoxLayout>

namespace nimbrel::layout {

Item lazyShownWhile(std::function<bool()> holds, std::function<Item()> make)
{
    return Item(Item::Place([holds = std::move(holds), make = std::move(make)](Slot& into, Theme& theme) {
        auto* host = new QWidget;
        auto* column = new QVBoxLayout(host);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        // Shared, because the non-mutable lambda cannot change a bool it captured by value.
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
