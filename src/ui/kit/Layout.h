#pragma once

#include "base/Observation.h"
#include "ui/kit/ActionButton.h"
#include "ui/kit/BorderedButton.h"
#include "ui/kit/FadeWhile.h"
#include "ui/kit/FieldBox.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/KeyedList.h"
#include "ui/kit/KitCheckbox.h"
#include "ui/kit/KitPicker.h"
#include "ui/kit/KitProgressBar.h"
#include "ui/kit/KitRadioGroup.h"
#include "ui/kit/KitSlider.h"
#include "ui/kit/KitSpinner.h"
#include "ui/kit/KitSwitch.h"
#include "ui/kit/LinkButton.h"
#include "ui/kit/PlainText.h"
#include "ui/kit/SelectableText.h"
#include "ui/kit/SymbolView.h"
#include "ui/kit/TextEditor.h"
#include "ui/kit/TextField.h"
#include "ui/kit/TextLabel.h"

#include <QBoxLayout>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

class QGridLayout;
class QStackedWidget;

namespace nimbrel {
class Chip;
class ConsoleAvatar;
class ConsolePane;
class ConsolePaneHeader;
class GlassCard;
class PanelFrame;
class RowDivider;
struct EmptyStateContent;
} // namespace nimbrel

// A screen written as one nested expression whose shape is the screen's:
//
//   row({.spacing = 8, .padding = 10},
//       symbol("phone.fill", 12),
//       column(text(name).style(style::cueTitle), text(age).style(style::caption).role(ColourRole::secondary)),
//       spacer(),
//       iconButton({.symbol = "arrow.clockwise"}, tr("Refresh"), onRefresh).enabled([&] { return hub.ready(); }))
//
// Nothing is built until `build(theme, item)`; a modifier that takes a function
// becomes a binding on the built widget, so the screen then follows the model.
// A row or column is one layout, a widget one layout item: the builder adds
// no widget or layout of its own except where an item says so.
namespace nimbrel::layout {

// Spacing between children; padding on all sides unless `horizontal` or
// `vertical` say otherwise for that axis, or `top` or `bottom` for that
// side (each when not negative).
struct Box {
    int spacing = 0;
    int padding = 0;
    int horizontal = -1;
    int vertical = -1;
    Qt::Alignment align = {};
    int top = -1;
    int bottom = -1;
};

// Where an item is placed: the end of a row or column, a grid's cell, or a
// widget of its own.
class Slot {
public:
    virtual ~Slot() = default;
    // The direction a spacer or a gap takes room in.
    virtual Qt::Orientation orientation() const = 0;
    virtual void addWidget(QWidget* widget, int stretch, Qt::Alignment align) = 0;
    virtual void addLayout(QLayout* layout, int stretch) = 0;
    virtual void addSpace(QSpacerItem* space) = 0;
};

class Item {
public:
    using Place = std::function<void(Slot& into, Theme& theme)>;
    explicit Item(Place place)
        : place_(std::move(place)) {}
    // Placed straight into a row or column (a grid cell gets a column for it).
    using PlaceInBox = std::function<void(QBoxLayout& into, Theme& theme)>;
    explicit Item(PlaceInBox place);
    // An already-built widget, placed as it is.
    Item(QWidget* widget, Qt::Alignment align = {});

    // The share of spare room along the row or column that this item takes.
    Item&& stretch(int factor) &&
    {
        stretch_ = factor;
        return std::move(*this);
    }
    int stretchFactor() const { return stretch_; }
    // Where in its room the item sits, when it takes less than that.
    Item&& align(Qt::Alignment alignment) &&
    {
        align_ = alignment;
        return std::move(*this);
    }
    // The columns it takes as a grid's cell.
    Item&& spanning(int columns) &&
    {
        columns_ = std::max(1, columns);
        return std::move(*this);
    }
    int columnSpan() const { return columns_; }

    void placeIn(Slot& into, Theme& theme) const;
    void placeIn(QBoxLayout& into, Theme& theme) const;

private:
    Place place_;
    int stretch_ = 0;
    Qt::Alignment align_ = {};
    int columns_ = 1;
};

// Builds `item` and answers the one widget it makes, or a plain widget
// holding the layout it makes.
QWidget* buildWidget(Theme& theme, const Item& item);

// Shows or hides the widget; one not placed yet is only ever hidden, as
// shown it would open as a window of its own.
inline void setShown(QWidget* widget, bool shown)
{
    if (!shown || widget->parentWidget() != nullptr)
        widget->setVisible(shown);
}

// A widget to build, with modifiers.
template <typename W>
class View {
public:
    using Make = std::function<W*(Theme&)>;
    explicit View(Make make)
        : make_(std::move(make)) {}

    View&& modify(std::function<void(W*)> change) &&
    {
        mods_.push_back(std::move(change));
        return std::move(*this);
    }
    // Runs `follow` on the built widget now and whenever what it read changes.
    View&& follow(std::function<void(W*)> follow) &&
    {
        return std::move(*this).modify([follow](W* w) { bind(w, [w, follow] { follow(w); }); });
    }
    View&& enabled(std::function<bool()> isEnabled) &&
    {
        return std::move(*this).modify([isEnabled](W* w) { bind(w, [w, isEnabled] { w->setEnabled(isEnabled()); }); });
    }
    View&& visible(std::function<bool()> isVisible) &&
    {
        return std::move(*this).modify([isVisible](W* w) { bind(w, [w, isVisible] { setShown(w, isVisible()); }); });
    }
    // As `visible`, fading on screen (FadeWhile.h).
    View&& fadedWhile(std::function<bool()> isVisible, FadeMotion motion = FadeMotion::fade) &&
    {
        return std::move(*this).modify([isVisible, motion](W* w) { fadeWhile(w, isVisible, motion); });
    }
    View&& name(const QString& accessibleName) &&
    {
        return std::move(*this).modify([accessibleName](W* w) { w->setAccessibleName(accessibleName); });
    }
    View&& tooltip(const QString& tip) &&
    {
        return std::move(*this).modify([tip](W* w) { w->setToolTip(plainToolTip(tip)); });
    }
    View&& align(Qt::Alignment alignment) &&
    {
        align_ = alignment;
        return std::move(*this);
    }
    View&& stretch(int factor) &&
    {
        stretch_ = factor;
        return std::move(*this);
    }
    View&& fixedSize(QSize size) &&
    {
        return std::move(*this).modify([size](W* w) { w->setFixedSize(size); });
    }
    View&& sizePolicy(QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical) &&
    {
        return std::move(*this).modify([=](W* w) { w->setSizePolicy(horizontal, vertical); });
    }
    View&& margins(QMargins margins) &&
    {
        return std::move(*this).modify([margins](W* w) { w->setContentsMargins(margins); });
    }
    // Keeps a pointer to the built widget (for tests and for later changes).
    View&& into(W*& out) &&
    {
        return std::move(*this).modify([&out](W* w) { out = w; });
    }
    // The same for a widget that may be deleted before the pointer (a child made afresh).
    View&& into(QPointer<W>& out) &&
    {
        return std::move(*this).modify([&out](W* w) { out = w; });
    }

    // Text-only modifiers.
    View&& style(TextStyle textStyle) && requires std::is_same_v<W, TextLabel>
    {
        return std::move(*this).modify([textStyle](W* w) { w->setFont(textStyle.font()); });
    }
    View&& font(const QFont& font) && requires std::is_same_v<W, TextLabel>
    {
        return std::move(*this).modify([font](W* w) { w->setFont(font); });
    }
    View&& lines(int maximum) && requires std::is_same_v<W, TextLabel>
    {
        return std::move(*this).modify([maximum](W* w) { w->setMaximumLines(maximum); });
    }
    // A single line too wide cut in its middle, or where `mode` says.
    View&& elided(Qt::TextElideMode mode = Qt::ElideMiddle) && requires std::is_same_v<W, TextLabel>
    {
        return std::move(*this).modify([mode](W* w) { w->setElideMode(mode); });
    }
    View&& centred() && requires std::is_same_v<W, TextLabel>
    {
        return std::move(*this).modify([](W* w) { w->setAlignment(Qt::AlignHCenter | Qt::AlignTop); });
    }
    View&& text(std::function<QString()> current) && requires std::is_same_v<W, TextLabel>
    {
        return std::move(*this).modify([current](W* w) { bind(w, [w, current] { w->setText(current()); }); });
    }
    // A colour in place of the role, followed like any binding.
    View&& colour(std::function<QColor()> current) && requires std::is_same_v<W, TextLabel>
    {
        return std::move(*this).modify([current](W* w) { bind(w, [w, current] { w->setColour(current()); }); });
    }

    // Text-field modifiers: the draft as a two-way binding (`current` read in a
    // binding, the user's edits to `edited`), and what Return runs.
    View&& draft(std::function<QString()> current, std::function<void(const QString&)> edited) &&
        requires std::is_same_v<W, TextField> || std::is_same_v<W, TextEditor>
    {
        return std::move(*this).modify([current, edited](W* w) { w->bindDraft(current, edited); });
    }
    View&& onSubmit(std::function<void()> action) && requires std::is_same_v<W, TextField> || std::is_same_v<W, TextEditor>
    {
        return std::move(*this).modify([action](W* w) { w->onSubmit(action); });
    }
    // A selectable text that follows the model.
    View&& shownText(std::function<QString()> current) && requires std::is_same_v<W, SelectableText>
    {
        return std::move(*this).modify([current](W* w) { bind(w, [w, current] { w->setText(current()); }); });
    }

    W* build(Theme& theme) const
    {
        W* widget = make_(theme);
        for (const auto& change : mods_)
            change(widget);
        return widget;
    }

    operator Item() &&
    {
        const int stretch = stretch_;
        return Item(Item::Place([view = std::move(*this)](Slot& into, Theme& theme) {
                   into.addWidget(view.build(theme), 0, view.align_);
               }))
            .stretch(stretch);
    }

private:
    Make make_;
    std::vector<std::function<void(W*)>> mods_;
    Qt::Alignment align_ = {};
    int stretch_ = 0;
};

// Any widget of the caller's, made when the screen is built.
template <typename W>
View<W> widget(std::function<W*(Theme&)> make)
{
    return View<W>(std::move(make));
}

Item stack(Qt::Orientation orientation, Box box, std::vector<Item> items);

template <typename... Items>
Item row(Box box, Items&&... items)
{
    return stack(Qt::Horizontal, box, {Item(std::forward<Items>(items))...});
}
template <typename... Items>
Item column(Box box, Items&&... items)
{
    return stack(Qt::Vertical, box, {Item(std::forward<Items>(items))...});
}

// Rows of cells, each row's items in the columns from the leading edge; a
// cell made with `span` takes more than one column.
struct Grid {
    int horizontalSpacing = 0;
    int verticalSpacing = 0;
    int padding = 0;
    Qt::Alignment align = {};
};
Item grid(Grid box, std::vector<std::vector<Item>> rows);
Item span(int columns, Item item);

// Takes what room is left; never shorter than `minimum`.
Item spacer(int minimum = 0);
// A fixed gap.
Item gap(int length);

// The item (built once) on screen only while `holds` answers true.
Item shownWhile(std::function<bool()> holds, Item item);
// The item built afresh whenever `key` answers a new value, the old one
// deleted with its state; `make` sees the value.
template <typename Key>
Item remade(std::function<Key()> key, std::function<Item(const Key&)> make);
// Built only while `holds` answers true, deleted when it stops.
Item builtWhile(std::function<bool()> holds, std::function<Item()> make);

// A plain widget holding the item, for what needs a widget of its own
// (to be shown and hidden, or kept).
View<QWidget> holder(Item content);
// One child at a time, the one at the index `current` answers; every page
// is built at once and keeps its state while another is shown.
View<QStackedWidget> pages(std::function<int()> current, std::vector<Item> pages);

View<TextLabel> text(const QString& text, TextStyle textStyle = style::body, ColourRole role = ColourRole::primary);
View<SymbolView> symbol(const QString& name, int points, ColourRole role = ColourRole::primary);
View<ActionButton> actionButton(const QString& title, bool prominent, std::function<void()> action);
View<IconButton> iconButton(IconButton::Face face, const QString& accessibleName, std::function<void()> action);
View<TextButton> textButton(const QString& title, ColourRole role, std::function<void()> action);

// The kit's blocks.
View<Chip> chip(const QString& symbol, int size, std::optional<QColor> tint = std::nullopt);
View<RowDivider> divider();
View<ConsolePaneHeader> paneHeader(const QString& title, std::vector<Item> trailing = {});
View<ConsolePane> pane(Item header, Item content);
View<QWidget> emptyState(const EmptyStateContent& content);
View<GlassCard> glassCard(qreal cornerRadius, Item content, std::optional<QColor> tint = std::nullopt);
// The content on the console panel's surface, `padding` inside its edge.
View<PanelFrame> panel(Item content, QMargins padding = {});
View<ConsoleAvatar> avatar(const QString& name, const QImage& photo, int size, std::optional<QColor> tint = std::nullopt);
// The keyed list of real row widgets; its keys are set by a modifier, or followed.
View<KeyedList> keyedList(KeyedList::Rows rows);

// Builds the item into `host` (a fresh widget when null) and returns it; a
// row or column becomes the host's own layout.
QWidget* build(Theme& theme, const Item& item, QWidget* host = nullptr);

// Toggles, slider, bars, spinner and picker: each shows what its function reads
// (a binding) and hands the user's change to its action, then shows the value
// read again, so a model that refuses the change is what stays on screen.
View<KitCheckbox> checkbox(const QString& title, std::function<bool()> isOn, std::function<void(bool)> onChange,
                           ControlSize size = ControlSize::regular);
// A checkbox that may be mixed (Qt::PartiallyChecked); a click on it checks it.
View<KitCheckbox> mixedCheckbox(const QString& title, std::function<Qt::CheckState()> state,
                                std::function<void(bool)> onChange, ControlSize size = ControlSize::regular);
View<KitSwitch> toggle(const QString& accessibleName, std::function<bool()> isOn, std::function<void(bool)> onChange,
                       ControlSize size = ControlSize::regular);
View<KitRadioGroup> radioGroup(const QString& accessibleName, std::vector<KitRadioGroup::Choice> choices,
                               std::function<QString()> current, std::function<void(const QString&)> choose,
                               Qt::Orientation orientation = Qt::Vertical);

struct SliderSpec {
    KitSlider::Range range;
    std::function<double()> value;
    std::function<void(double)> onCommit;         // released after a drag, or a key
    std::function<void(double)> onDraft = {};     // every movement while dragged
    std::function<QString(double)> valueText = {}; // read out by accessibility ("50 %")
    ControlSize size = ControlSize::regular;
};
View<KitSlider> slider(const QString& accessibleName, SliderSpec spec);
// The fraction done, 0 to 1; none while it cannot be told (indeterminate).
View<KitProgressBar> progressBar(const QString& accessibleName, std::function<std::optional<double>()> fraction,
                                 ControlSize size = ControlSize::regular);
View<KitSpinner> spinner(const QString& accessibleName, int diameter = 16, qreal lineWidth = 2);
View<KitPicker> picker(const QString& accessibleName, std::vector<KitPicker::Choice> choices,
                       std::function<QString()> current, std::function<void(const QString&)> choose,
                       ControlSize size = ControlSize::regular);
// A picker whose choices follow the model too (the players of the phone).
View<KitPicker> livePicker(const QString& accessibleName, std::function<std::vector<KitPicker::Choice>()> choices,
                           std::function<QString()> current, std::function<void(const QString&)> choose,
                           ControlSize size = ControlSize::regular);

// Text controls: fields (with `.draft(...)` and `.onSubmit(...)`), selectable text, links and small buttons.
View<TextField> textField(const QString& accessibleName, const QString& placeholder, FieldFace face = {});
View<TextEditor> textEditor(const QString& accessibleName, const QString& placeholder, TextLines lines,
                            FieldFace face = {});
View<SelectableText> selectableText(const QString& text, TextStyle textStyle = style::body,
                                    ColourRole role = ColourRole::primary, bool wraps = true);
View<LinkButton> linkButton(const QString& title, std::function<void()> action, TextStyle textStyle = {11, QFont::Normal},
                            ColourRole role = ColourRole::accent);
View<BorderedButton> borderedButton(BorderedButton::Face face, std::function<void()> action);
// A field box holding a row of a field (built with `boxed` off) and its buttons.
Item fieldBox(FieldFace face, int spacing, std::vector<Item> items);
template <typename... Items>
Item fieldBox(FieldFace face, Items&&... items)
{
    return fieldBox(std::move(face), 8, {Item(std::forward<Items>(items))...});
}

// Moves the controls of `host`, made after its window was put together (and
// so at the end of its focus chain), to just after the last stop before it,
// or just after `after`.
void placeInFocusChain(QWidget* host);
void placeInFocusChain(QWidget* host, QWidget* after);

// What `remade` needs, kept out of the way.
namespace detail {
Item remadeBy(std::function<void(QWidget* host, Theme& theme)> watch);
void clearHost(QWidget* host);
void placeInHost(QWidget* host, Theme& theme, const Item& item);
} // namespace detail

template <typename Key>
Item remade(std::function<Key()> key, std::function<Item(const Key&)> make)
{
    return detail::remadeBy([key = std::move(key), make = std::move(make)](QWidget* host, Theme& theme) {
        auto previous = std::make_shared<std::optional<Key>>();
        bind(host, [host, &theme, key, make, previous] {
            Key now = key();
            if (*previous && **previous == now)
                return;
            *previous = now;
            Untracked untracked;
            // The old child goes first, so that the new one never meets it.
            detail::clearHost(host);
            detail::placeInHost(host, theme, make(now));
            // Tab reaches the new controls where they stand, not after the window's last.
            placeInFocusChain(host);
        });
    });
}

} // namespace nimbrel::layout
