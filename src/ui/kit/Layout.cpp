/*
 * Turns descriptions of an interface into Qt widgets and layouts. An Item holds a closure, which
 * placeIn runs with the Theme and a Slot, the place that receives the result. Slots hide what that
 * place is: a box, a grid cell, a host widget or a catcher for a single widget. Containers make a
 * layout, place their children through slots of their own and then pass the filled layout outward.
 * The views further down wrap the kit's widgets as closures too.
 */
#include "ui/kit/Layout.h"

#include "ui/kit/ConsoleAvatar.h"
#include "ui/kit/ConsoleBlocks.h"
#include "ui/kit/ConsolePane.h"
#include "ui/kit/KeyedList.h"
#include "ui/kit/PanelFrame.h"
#include "ui/kit/PanelSurface.h"

#include <QGridLayout>
#include <QSpacerItem>
#include <QStackedWidget>

namespace nimbrel::layout {

namespace {
bool isAcross(const QBoxLayout& box)
{
    return box.direction() == QBoxLayout::LeftToRight || box.direction() == QBoxLayout::RightToLeft;
}

QBoxLayout* plainColumn(QWidget* host = nullptr)
{
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

// Holds only a reference, so it must not outlive the box; it is made on the stack for one round of
// placing.
class BoxSlot final : public Slot {
public:
    explicit BoxSlot(QBoxLayout& box)
        : box_(box) {}
    QBoxLayout& box() const { return box_; }
    Qt::Orientation orientation() const override { return isAcross(box_) ? Qt::Horizontal : Qt::Vertical; }
    void addWidget(QWidget* widget, int stretch, Qt::Alignment align) override
    {
        box_.addWidget(widget, stretch, align);
    }
    void addLayout(QLayout* layout, int stretch) override { box_.addLayout(layout, stretch); }
    void addSpace(QSpacerItem* space) override { box_.addSpacerItem(space); }

private:
    QBoxLayout& box_;
};

// One row high and one or more columns wide. Stretch is dropped, as a grid keeps it per row and
// column; the orientation is horizontal, so a gap in a cell takes up width.
class GridSlot final : public Slot {
public:
    GridSlot(QGridLayout& grid, int row, int column, int columns)
        : grid_(grid)
        , row_(row)
        , column_(column)
        , columns_(columns) {}
    Qt::Orientation orientation() const override { return Qt::Horizontal; }
    void addWidget(QWidget* widget, int, Qt::Alignment align) override
    {
        grid_.addWidget(widget, row_, column_, 1, columns_, align);
    }
    void addLayout(QLayout* layout, int) override { grid_.addLayout(layout, row_, column_, 1, columns_); }
    void addSpace(QSpacerItem* space) override { grid_.addItem(space, row_, column_, 1, columns_); }

private:
    QGridLayout& grid_;
    int row_;
    int column_;
    int columns_;
};

// Passes everything on with the item's own stretch and alignment.
class AdjustedSlot final : public Slot {
public:
    AdjustedSlot(Slot& into, int stretch, Qt::Alignment align)
        : into_(into)
        , stretch_(stretch)
        , align_(align) {}
    Qt::Orientation orientation() const override { return into_.orientation(); }
    void addWidget(QWidget* widget, int stretch, Qt::Alignment align) override
    {
        // Zero stretch or empty alignment means the item has none of its own: 2 here with 0
        // incoming gives 2, 0 here with 1 incoming gives 1.
        into_.addWidget(widget, stretch_ != 0 ? stretch_ : stretch, align_ ? align_ : align);
    }
    void addLayout(QLayout* layout, int stretch) override
    {
        // addLayout takes no alignment, so it goes on the layout itself, replacing one that stack
        // or grid has set.
        if (align_)
            layout->setAlignment(align_);
        into_.addLayout(layout, stretch_ != 0 ? stretch_ : stretch);
    }
    void addSpace(QSpacerItem* space) override { into_.addSpace(space); }

private:
    Slot& into_;
    int stretch_;
    Qt::Alignment align_;
};

// A row or column becomes the host's layout; anything else goes into a
// plain column of the host's.
class HostSlot final : public Slot {
public:
    explicit HostSlot(QWidget* host)
        : host_(host) {}
    Qt::Orientation orientation() const override { return Qt::Vertical; }
    void addWidget(QWidget* widget, int stretch, Qt::Alignment align) override
    {
        column().addWidget(widget, stretch, align);
    }
    void addLayout(QLayout* layout, int stretch) override
    {
        if (host_->layout() == nullptr)
            host_->setLayout(layout);
        else
            column().addLayout(layout, stretch);
    }
    void addSpace(QSpacerItem* space) override { column().addSpacerItem(space); }

private:
    // Made on first need, so a host given a row or column straight away has no extra layout around
    // it.
    QBoxLayout& column()
    {
        if (auto* box = qobject_cast<QBoxLayout*>(host_->layout()))
            return *box;
        return *plainColumn(host_);
    }

    QWidget* host_;
};

// Keeps the one widget an item makes; anything else is held in a plain widget.
class CaptureSlot final : public Slot {
public:
    Qt::Orientation orientation() const override { return Qt::Vertical; }
    void addWidget(QWidget* widget, int stretch, Qt::Alignment align) override
    {
        built = widget;
        this->stretch = stretch;
        this->align = align;
    }
    void addLayout(QLayout* layout, int stretch) override
    {
        built = new QWidget;
        built->setLayout(layout);
        this->stretch = stretch;
    }
    void addSpace(QSpacerItem* space) override
    {
        // The orientation is vertical here, so a gap caught on its own takes up height.
        built = new QWidget;
        plainColumn(built)->addSpacerItem(space);
    }

    QWidget* built = nullptr;
    int stretch = 0;
    Qt::Alignment align;
};

QSpacerItem* space(Qt::Orientation along, int length, QSizePolicy::Policy policy)
{
    return along == Qt::Horizontal ? new QSpacerItem(length, 0, policy, QSizePolicy::Minimum)
                                   : new QSpacerItem(0, length, QSizePolicy::Minimum, policy);
}

// Negative means not given, while 0 is a real margin: vertical 8, top 0 and bottom -1 leave 0
// above and 8 below.
void setMargins(QLayout* layout, int horizontal, int vertical, int top, int bottom)
{
    layout->setContentsMargins(horizontal, top >= 0 ? top : vertical, horizontal, bottom >= 0 ? bottom : vertical);
}
} // namespace

// In a box, the function works on that box itself and can add several things to it. In another
// slot it fills a column of its own, added as one. An item with its own stretch or alignment
// arrives through an AdjustedSlot, so the cast fails and it gets a column too.
Item::Item(PlaceInBox place)
    : place_([place = std::move(place)](Slot& into, Theme& theme) {
        if (auto* box = dynamic_cast<BoxSlot*>(&into)) {
            place(box->box(), theme);
            return;
        }
        QBoxLayout* column = plainColumn();
        place(*column, theme);
        into.addLayout(column, 0);
    })
{
}

// Holds a pointer to a finished widget: placing the item twice moves that widget instead of making
// a second one.
Item::Item(QWidget* widget, Qt::Alignment align)
    : place_([widget, align](Slot& into, Theme&) { into.addWidget(widget, 0, align); })
{
}

void Item::placeIn(Slot& into, Theme& theme) const
{
    // With nothing to adjust the slot goes on as it is, so a box is still recognised by the cast
    // to BoxSlot.
    if (stretch_ == 0 && !align_) {
        place_(into, theme);
        return;
    }
    AdjustedSlot adjusted(into, stretch_, align_);
    place_(adjusted, theme);
}

void Item::placeIn(QBoxLayout& into, Theme& theme) const
{
    BoxSlot slot(into);
    placeIn(slot, theme);
}

// The caller has to give the widget its place. Stretch and alignment the item carried are dropped,
// and an item that places nothing gives null.
QWidget* buildWidget(Theme& theme, const Item& item)
{
    CaptureSlot capture;
    item.placeIn(capture, theme);
    return capture.built;
}

Item stack(Qt::Orientation orientation, Box box, std::vector<Item> items)
{
    return Item(Item::Place([orientation, box, items = std::move(items)](Slot& into, Theme& theme) {
        auto* layout = new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        // The more specific setting wins: padding 12 with horizontal 16 and top 4 gives 16 at the
        // sides, 4 above and 12 below.
        setMargins(layout, box.horizontal >= 0 ? box.horizontal : box.padding,
                   box.vertical >= 0 ? box.vertical : box.padding, box.top, box.bottom);
        layout->setSpacing(box.spacing);
        if (box.align)
            layout->setAlignment(box.align);
        BoxSlot slot(*layout);
        for (const Item& item : items)
            item.placeIn(slot, theme);
        into.addLayout(layout, 0);
    }));
}

Item span(int columns, Item item)
{
    return std::move(item).spanning(columns);
}

Item grid(Grid box, std::vector<std::vector<Item>> rows)
{
    return Item(Item::Place([box, rows = std::move(rows)](Slot& into, Theme& theme) {
        auto* layout = new QGridLayout;
        layout->setContentsMargins(box.padding, box.padding, box.padding, box.padding);
        layout->setHorizontalSpacing(box.horizontalSpacing);
        layout->setVerticalSpacing(box.verticalSpacing);
        if (box.align)
            layout->setAlignment(box.align);
        for (int line = 0; line < int(rows.size()); ++line) {
            int column = 0;
            for (const Item& cell : rows[size_t(line)]) {
                // A cell starts where the one before it ends: after a first cell spanning 2, the
                // next goes to column 2. Rows may differ in length.
                GridSlot slot(*layout, line, column, cell.columnSpan());
                cell.placeIn(slot, theme);
                column += cell.columnSpan();
            }
        }
        into.addLayout(layout, 0);
    }));
}

// The direction comes from the slot at placing time, so the same spacer pushes sideways in a row
// and downwards in a column.
Item spacer(int minimum)
{
    return Item(Item::Place([minimum](Slot& into, Theme&) {
        into.addSpace(space(into.orientation(), minimum, QSizePolicy::Expanding));
    }));
}

Item gap(int length)
{
    return Item(Item::Place([length](Slot& into, Theme&) {
        into.addSpace(space(into.orientation(), length, QSizePolicy::Fixed));
    }));
}

// The item is built at once, even while holds() is false; only its visibility is bound. Caught as
// one widget, a row or column hides as a whole, and its stretch and alignment go on to the real
// slot.
Item shownWhile(std::function<bool()> holds, Item item)
{
    return Item(Item::Place([holds = std::move(holds), item = std::move(item)](Slot& into, Theme& theme) {
        CaptureSlot capture;
        item.placeIn(capture, theme);
        QWidget* shown = capture.built;
        bind(shown, [shown, holds] { setShown(shown, holds()); });
        into.addWidget(shown, capture.stretch, capture.align);
    }));
}

namespace detail {

namespace {
// A nested row or column is its own layout item: deleted once, after the
// widgets it placed (which belong to the host, not to it).
void clearLayout(QLayout* layout)
{
    // Taking the first item until none is left empties the layout. Widgets are deleted at once,
    // not later, so no pointer to one may be used afterwards.
    while (QLayoutItem* old = layout->takeAt(0)) {
        if (QWidget* widget = old->widget()) {
            delete old;
            delete widget;
        } else if (QLayout* inner = old->layout()) {
            clearLayout(inner);
            delete inner;
        } else {
            delete old;
        }
    }
}
} // namespace

// The host must have a layout; it is emptied but kept, so placeInHost can fill it again.
void clearHost(QWidget* host)
{
    clearLayout(host->layout());
}

void placeInHost(QWidget* host, Theme& theme, const Item& item)
{
    // The cast holds for hosts from remadeBy, whose layout is a plainColumn; a host with a grid
    // must not come here.
    item.placeIn(*static_cast<QBoxLayout*>(host->layout()), theme);
}

Item remadeBy(std::function<void(QWidget* host, Theme& theme)> watch)
{
    return Item(Item::Place([watch = std::move(watch)](Slot& into, Theme& theme) {
        auto* host = new QWidget;
        // Has to be there before watch runs, so that watch can fill the host through placeInHost
        // right away.
        plainColumn(host);
        watch(host, theme);
        into.addWidget(host, 0, {});
    }));
}

} // namespace detail

namespace {

// A widget with a focus proxy passes focus on to another, so it is no stop itself.
bool takesTab(const QWidget* widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) && widget->focusProxy() == nullptr;
}

} // namespace

// Moves the host's tab stops behind the given widget in the order they already have: stops A and B
// follow it as A, then B. The chain is a ring, so the walk ends on coming back to the host. The
// stops are gathered first because setTabOrder rewires the chain being walked.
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
    // Most remade items hold no control: nothing to walk the window's chain for.
    const QList<QWidget*> inside = host->findChildren<QWidget*>();
    if (std::none_of(inside.begin(), inside.end(), takesTab))
        return;
    // Walks back to the nearest widget outside the host that accepts focus, be it by click alone;
    // the host's stops then follow it.
    for (QWidget* w = host->previousInFocusChain(); w != host; w = w->previousInFocusChain()) {
        if (!host->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus) {
            placeInFocusChain(host, w);
            return;
        }
    }
    // Nothing before it: the end of the chain is as good a place.
}

// Unlike with shownWhile alone, the content is made only for a true condition; otherwise an empty
// gap stands in, inside a place that is hidden too.
Item builtWhile(std::function<bool()> holds, std::function<Item()> make)
{
    return shownWhile(holds, remade<bool>(holds, [make = std::move(make)](const bool& on) {
                          return on ? make() : gap(0);
                      }));
}

View<QWidget> holder(Item content)
{
    return View<QWidget>([content = std::move(content)](Theme& theme) { return build(theme, content); });
}

// The pages are all built up front, in order, so current() must give a position in that list: 0 to
// 2 for three pages.
View<QStackedWidget> pages(std::function<int()> current, std::vector<Item> pages)
{
    return View<QStackedWidget>([current = std::move(current), pages = std::move(pages)](Theme& theme) {
        auto* stack = new QStackedWidget;
        for (const Item& page : pages)
            stack->addWidget(buildWidget(theme, page));
        bind(stack, [stack, current] { stack->setCurrentIndex(current()); });
        return stack;
    });
}

// Captures by value although the text comes by reference: the closure runs later, when the
// caller's string may be gone.
View<TextLabel> text(const QString& text, TextStyle textStyle, ColourRole role)
{
    return View<TextLabel>([=](Theme& theme) { return new TextLabel(theme, text, textStyle, role); });
}

View<SymbolView> symbol(const QString& name, int points, ColourRole role)
{
    return View<SymbolView>([=](Theme& theme) { return new SymbolView(theme, name, points, role); });
}

View<ActionButton> actionButton(const QString& title, bool prominent, std::function<void()> action)
{
    return View<ActionButton>([=](Theme& theme) {
        auto* button = new ActionButton(theme, title, prominent);
        button->onClick(action);
        return button;
    });
}

View<IconButton> iconButton(IconButton::Face face, const QString& accessibleName, std::function<void()> action)
{
    return View<IconButton>([=](Theme& theme) {
        auto* button = new IconButton(theme, face, accessibleName);
        button->onClick(action);
        return button;
    });
}

View<TextButton> textButton(const QString& title, ColourRole role, std::function<void()> action)
{
    return View<TextButton>([=](Theme& theme) {
        auto* button = new TextButton(theme, title, role);
        button->onClick(action);
        return button;
    });
}

View<Chip> chip(const QString& symbol, int size, std::optional<QColor> tint)
{
    return View<Chip>([=](Theme& theme) { return new Chip(theme, symbol, size, tint); });
}

View<RowDivider> divider()
{
    return View<RowDivider>([](Theme& theme) { return new RowDivider(theme); });
}

View<ConsolePaneHeader> paneHeader(const QString& title, std::vector<Item> trailing)
{
    return View<ConsolePaneHeader>([title, trailing = std::move(trailing)](Theme& theme) {
        // Handed over as bare widgets in the order given, so stretch or alignment on a trailing
        // item has no effect.
        QList<QWidget*> built;
        for (const Item& item : trailing)
            built.append(buildWidget(theme, item));
        return new ConsolePaneHeader(theme, title, built);
    });
}

View<ConsolePane> pane(Item header, Item content)
{
    return View<ConsolePane>([header = std::move(header), content = std::move(content)](Theme& theme) {
        // C++ leaves open which of the two is built first, so neither item may count on the other
        // being there.
        return new ConsolePane(theme, buildWidget(theme, header), buildWidget(theme, content));
    });
}

View<QWidget> emptyState(const EmptyStateContent& content)
{
    return View<QWidget>([content](Theme& theme) { return makeEmptyState(theme, content); });
}

View<GlassCard> glassCard(qreal cornerRadius, Item content, std::optional<QColor> tint)
{
    return View<GlassCard>([cornerRadius, content = std::move(content), tint](Theme& theme) {
        return new GlassCard(theme, buildWidget(theme, content), cornerRadius, tint);
    });
}

View<PanelFrame> panel(Item content, QMargins padding)
{
    return View<PanelFrame>([content = std::move(content), padding](Theme& theme) {
        return new PanelFrame(theme, buildWidget(theme, content), padding);
    });
}

View<ConsoleAvatar> avatar(const QString& name, const QImage& photo, int size, std::optional<QColor> tint)
{
    return View<ConsoleAvatar>([=](Theme& theme) {
        return new ConsoleAvatar(theme, {.name = name, .photo = photo, .size = size, .tint = tint});
    });
}

View<KeyedList> keyedList(KeyedList::Rows rows)
{
    return View<KeyedList>([rows = std::move(rows)](Theme&) { return new KeyedList(rows); });
}

// In a host without a layout, an outer row or column becomes that layout. Without a host a new
// widget is made, which the caller has to place or own.
QWidget* build(Theme& theme, const Item& item, QWidget* host)
{
    if (host == nullptr)
        host = new QWidget;
    HostSlot slot(host);
    item.placeIn(slot, theme);
    return host;
}

} // namespace nimbrel::layout
