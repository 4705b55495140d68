#include "ui/kit/Layout.h"

#include <QSpacerItem>

namespace nimbrel::layout {

Item::Item(QWidget* widget, Qt::Alignment align)
    : place_([widget, align](QBoxLayout& into, Theme&) { into.addWidget(widget, 0, align); })
{
}

Item stack(Qt::Orientation orientation, Box box, std::vector<Item> items)
{
    return Item([orientation, box, items = std::move(items)](QBoxLayout& into, Theme& theme) {
        auto* layout = new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        const int horizontal = box.horizontal >= 0 ? box.horizontal : box.padding;
        const int vertical = box.vertical >= 0 ? box.vertical : box.padding;
        layout->setContentsMargins(horizontal, vertical, horizontal, vertical);
        layout->setSpacing(box.spacing);
        if (box.align)
            layout->setAlignment(box.align);
        for (const Item& item : items)
            item.placeIn(*layout, theme);
        into.addLayout(layout);
    });
}

Item spacer(int minimum)
{
    return Item([minimum](QBoxLayout& into, Theme&) {
        const bool across = into.direction() == QBoxLayout::LeftToRight || into.direction() == QBoxLayout::RightToLeft;
        into.addSpacerItem(across ? new QSpacerItem(minimum, 0, QSizePolicy::Expanding, QSizePolicy::Minimum)
                                  : new QSpacerItem(0, minimum, QSizePolicy::Minimum, QSizePolicy::Expanding));
    });
}

Item gap(int length)
{
    return Item([length](QBoxLayout& into, Theme&) { into.addSpacing(length); });
}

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

QWidget* build(Theme& theme, const Item& item, QWidget* host)
{
    if (host == nullptr)
        host = new QWidget;
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    item.placeIn(*layout, theme);
    return host;
}

View<KitCheckbox> checkbox(const QString& title, std::function<bool()> isOn, std::function<void(bool)> onChange,
                           ControlSize size)
{
    return mixedCheckbox(
        title, [isOn = std::move(isOn)] { return isOn() ? Qt::Checked : Qt::Unchecked; }, std::move(onChange), size);
}

View<KitCheckbox> mixedCheckbox(const QString& title, std::function<Qt::CheckState()> state,
                                std::function<void(bool)> onChange, ControlSize size)
{
    return View<KitCheckbox>([=](Theme& theme) {
        auto* box = new KitCheckbox(theme, title, size);
        bind(box, [box, state] { box->setCheckState(state()); });
        QObject::connect(box, &QAbstractButton::clicked, box, [box, state, onChange] {
            if (onChange)
                onChange(box->checkState() == Qt::Checked);
            Untracked untracked;
            box->setCheckState(state());
        });
        return box;
    });
}

View<KitSwitch> toggle(const QString& accessibleName, std::function<bool()> isOn, std::function<void(bool)> onChange,
                       ControlSize size)
{
    return View<KitSwitch>([=](Theme& theme) {
        auto* control = new KitSwitch(theme, accessibleName, size);
        bind(control, [control, isOn] { control->setChecked(isOn()); });
        QObject::connect(control, &QAbstractButton::clicked, control, [control, isOn, onChange](bool on) {
            if (onChange)
                onChange(on);
            Untracked untracked;
            control->setChecked(isOn());
        });
        return control;
    });
}

View<KitRadioGroup> radioGroup(const QString& accessibleName, std::vector<KitRadioGroup::Choice> choices,
                               std::function<QString()> current, std::function<void(const QString&)> choose,
                               Qt::Orientation orientation)
{
    return View<KitRadioGroup>([=](Theme& theme) {
        auto* group = new KitRadioGroup(theme, accessibleName, choices, orientation);
        bind(group, [group, current] { group->setCurrent(current()); });
        QObject::connect(group, &KitRadioGroup::chosen, group, [group, current, choose](const QString& key) {
            if (choose)
                choose(key);
            Untracked untracked;
            group->setCurrent(current());
        });
        return group;
    });
}

View<KitSlider> slider(const QString& accessibleName, SliderSpec spec)
{
    return View<KitSlider>([=](Theme& theme) {
        auto* control = new KitSlider(theme, accessibleName, spec.range, spec.size);
        if (spec.valueText)
            control->setValueText(spec.valueText);
        bind(control, [control, value = spec.value] { control->setCurrentValue(value()); });
        if (spec.onDraft)
            QObject::connect(control, &KitSlider::draftChanged, control, spec.onDraft);
        QObject::connect(control, &KitSlider::committed, control, [control, spec](double committed) {
            if (spec.onCommit)
                spec.onCommit(committed);
            Untracked untracked;
            control->setCurrentValue(spec.value());
        });
        return control;
    });
}

View<KitProgressBar> progressBar(const QString& accessibleName, std::function<std::optional<double>()> fraction,
                                 ControlSize size)
{
    return View<KitProgressBar>([=](Theme& theme) {
        auto* bar = new KitProgressBar(theme, accessibleName, size);
        bind(bar, [bar, fraction] {
            if (const std::optional<double> done = fraction())
                bar->setFraction(*done);
            else
                bar->setIndeterminate(true);
        });
        return bar;
    });
}

View<KitSpinner> spinner(const QString& accessibleName, int diameter, qreal lineWidth)
{
    return View<KitSpinner>(
        [=](Theme& theme) { return new KitSpinner(theme, accessibleName, diameter, lineWidth); });
}

View<KitPicker> picker(const QString& accessibleName, std::vector<KitPicker::Choice> choices,
                       std::function<QString()> current, std::function<void(const QString&)> choose, ControlSize size)
{
    return livePicker(
        accessibleName, [choices = std::move(choices)] { return choices; }, std::move(current), std::move(choose),
        size);
}

View<KitPicker> livePicker(const QString& accessibleName, std::function<std::vector<KitPicker::Choice>()> choices,
                           std::function<QString()> current, std::function<void(const QString&)> choose,
                           ControlSize size)
{
    return View<KitPicker>([=](Theme& theme) {
        auto* control = new KitPicker(theme, accessibleName, {}, size);
        bind(control, [control, choices, current] {
            control->setChoices(choices());
            control->setCurrent(current());
        });
        QObject::connect(control, &KitPicker::chosen, control, [control, current, choose](const QString& key) {
            if (choose)
                choose(key);
            Untracked untracked;
            control->setCurrent(current());
        });
        return control;
    });
}

// Text controls.
View<TextField> textField(const QString& accessibleName, const QString& placeholder, FieldFace face)
{
    return View<TextField>([=](Theme& theme) { return new TextField(theme, accessibleName, placeholder, face); });
}

View<TextEditor> textEditor(const QString& accessibleName, const QString& placeholder, TextLines lines,
                            FieldFace face)
{
    return View<TextEditor>(
        [=](Theme& theme) { return new TextEditor(theme, accessibleName, placeholder, face, lines); });
}

View<SelectableText> selectableText(const QString& text, TextStyle textStyle, ColourRole role, bool wraps)
{
    return View<SelectableText>([=](Theme& theme) { return new SelectableText(theme, text, textStyle, role, wraps); });
}

View<LinkButton> linkButton(const QString& title, std::function<void()> action, TextStyle textStyle, ColourRole role)
{
    return View<LinkButton>([=](Theme& theme) {
        auto* link = new LinkButton(theme, title, textStyle, role);
        link->onClick(action);
        return link;
    });
}

View<BorderedButton> borderedButton(BorderedButton::Face face, std::function<void()> action)
{
    return View<BorderedButton>([=](Theme& theme) {
        auto* button = new BorderedButton(theme, face);
        button->onClick(action);
        return button;
    });
}

Item fieldBox(FieldFace face, int spacing, std::vector<Item> items)
{
    return Item([face, spacing, items = std::move(items)](QBoxLayout& into, Theme& theme) {
        auto* box = new FieldBox(theme, face, spacing);
        for (const Item& item : items)
            item.placeIn(*box->row(), theme);
        into.addWidget(box);
    });
}

} // namespace nimbrel::layout
