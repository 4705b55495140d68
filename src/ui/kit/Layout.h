#pragma once

#include "base/Observation.h"
#include "ui/kit/ActionButton.h"
#include "ui/kit/BorderedButton.h"
#include "ui/kit/FieldBox.h"
#include "ui/kit/IconButton.h"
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
#include <QWidget>

#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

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
namespace nimbrel::layout {

// Spacing between children; padding on all sides unless `horizontal` or
// `vertical` (when not negative) say otherwise for that axis.
struct Box {
    int spacing = 0;
    int padding = 0;
    int horizontal = -1;
    int vertical = -1;
    Qt::Alignment align = {};
};

class Item {
public:
    using Place = std::function<void(QBoxLayout& into, Theme& theme)>;
    explicit Item(Place place)
        : place_(std::move(place)) {}
    // An already-built widget, placed as it is.
    Item(QWidget* widget, Qt::Alignment align = {});

    void placeIn(QBoxLayout& into, Theme& theme) const { place_(into, theme); }

private:
    Place place_;
};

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
    View&& enabled(std::function<bool()> isEnabled) &&
    {
        return std::move(*this).modify([isEnabled](W* w) { bind(w, [w, isEnabled] { w->setEnabled(isEnabled()); }); });
    }
    View&& visible(std::function<bool()> isVisible) &&
    {
        return std::move(*this).modify([isVisible](W* w) { bind(w, [w, isVisible] { w->setVisible(isVisible()); }); });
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
    // Keeps a pointer to the built widget (for tests and for later changes).
    View&& into(W*& out) &&
    {
        return std::move(*this).modify([&out](W* w) { out = w; });
    }

    // Text-only modifiers.
    View&& style(TextStyle textStyle) && requires std::is_same_v<W, TextLabel>
    {
        return std::move(*this).modify([textStyle](W* w) { w->setFont(textStyle.font()); });
    }
    View&& lines(int maximum) && requires std::is_same_v<W, TextLabel>
    {
        return std::move(*this).modify([maximum](W* w) { w->setMaximumLines(maximum); });
    }
    View&& centred() && requires std::is_same_v<W, TextLabel>
    {
        return std::move(*this).modify([](W* w) { w->setAlignment(Qt::AlignHCenter | Qt::AlignTop); });
    }
    View&& text(std::function<QString()> current) && requires std::is_same_v<W, TextLabel>
    {
        return std::move(*this).modify([current](W* w) { bind(w, [w, current] { w->setText(current()); }); });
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
        return Item([view = std::move(*this)](QBoxLayout& into, Theme& theme) {
            into.addWidget(view.build(theme), 0, view.align_);
        });
    }

private:
    Make make_;
    std::vector<std::function<void(W*)>> mods_;
    Qt::Alignment align_ = {};
};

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

// Takes what room is left; never shorter than `minimum`.
Item spacer(int minimum = 0);
// A fixed gap.
Item gap(int length);

View<TextLabel> text(const QString& text, TextStyle textStyle = style::body, ColourRole role = ColourRole::primary);
View<SymbolView> symbol(const QString& name, int points, ColourRole role = ColourRole::primary);
View<ActionButton> actionButton(const QString& title, bool prominent, std::function<void()> action);
View<IconButton> iconButton(IconButton::Face face, const QString& accessibleName, std::function<void()> action);
View<TextButton> textButton(const QString& title, ColourRole role, std::function<void()> action);

// Builds the item into `host` (a fresh widget when null) and returns it.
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

} // namespace nimbrel::layout
