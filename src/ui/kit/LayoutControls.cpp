// The builder's controls: toggles, slider, bars, spinner, picker and the text controls.
#include "ui/kit/Layout.h"

namespace nimbrel::layout {

namespace {
// A control the user works: it shows the owner's value; a change the user
// makes goes to the owner, and then the control shows what the owner holds,
// so a change the owner refused springs back.
template <typename Control, typename Signal, typename Tell, typename Show>
void workedByUser(Control* control, Signal changed, Tell tell, Show show)
{
    // Runs before the connection below is made, so a signal the control emits while taking its
    // first value reaches no handler. `show` must be callable; only `tell` may be empty.
    bind(control, show);
    // The control is also the connection's context, so the handler, which holds it by raw pointer,
    // ends with it. The generic parameters let one handler serve a signal that carries a bool, a
    // number or a string.
    QObject::connect(control, changed, control, [tell, show](const auto&... value) {
        // An empty std::function would throw when called; without an action the control simply
        // goes back to the owner's value.
        if (tell)
            tell(value...);
        Untracked untracked;
        // The binding can't be left to do this: a refused change alters nothing it read, so it
        // doesn't run again. If `isOn` stays false after a click has turned a switch on, this call
        // is what turns it off.
        show();
    });
}
} // namespace

View<KitCheckbox> checkbox(const QString& title, std::function<bool()> isOn, std::function<void(bool)> onChange,
                           ControlSize size)
{
    return mixedCheckbox(
        title, [isOn = std::move(isOn)] { return isOn() ? Qt::Checked : Qt::Unchecked; }, std::move(onChange), size);
}

View<KitCheckbox> mixedCheckbox(const QString& title, std::function<Qt::CheckState()> state,
                                std::function<void(bool)> onChange, ControlSize size)
{
    // Captured by copy, because the view is built after this function has returned and its
    // arguments are gone.
    return View<KitCheckbox>([=](Theme& theme) {
        auto* box = new KitCheckbox(theme, title, size);
        // A click leaves the box checked or not, never mixed.
        workedByUser(box, &QAbstractButton::clicked, onChange, [box, state] { box->setCheckState(state()); });
        return box;
    });
}

View<KitSwitch> toggle(const QString& accessibleName, std::function<bool()> isOn, std::function<void(bool)> onChange,
                       ControlSize size)
{
    return View<KitSwitch>([=](Theme& theme) {
        auto* control = new KitSwitch(theme, accessibleName, size);
        // Listens to `clicked`, which setChecked() doesn't emit, so showing the owner's value
        // never comes back as a user's change.
        workedByUser(control, &QAbstractButton::clicked, onChange, [control, isOn] { control->setChecked(isOn()); });
        return control;
    });
}

View<KitRadioGroup> radioGroup(const QString& accessibleName, std::vector<KitRadioGroup::Choice> choices,
                               std::function<QString()> current, std::function<void(const QString&)> choose,
                               Qt::Orientation orientation)
{
    return View<KitRadioGroup>([=](Theme& theme) {
        auto* group = new KitRadioGroup(theme, accessibleName, choices, orientation);
        workedByUser(group, &KitRadioGroup::chosen, choose, [group, current] { group->setCurrent(current()); });
        return group;
    });
}

View<KitSlider> slider(const QString& accessibleName, SliderSpec spec)
{
    return View<KitSlider>([=](Theme& theme) {
        auto* control = new KitSlider(theme, accessibleName, spec.range, spec.size);
        // Set ahead of workedByUser, which gives the slider its first value, so the wording is in
        // place by then.
        if (spec.valueText)
            control->setValueText(spec.valueText);
        // Connected directly, with no showing of the owner's value afterwards: if the model holds
        // 0.2 until the commit, a drag passing 0.5 is reported here without being pulled back to
        // 0.2.
        if (spec.onDraft)
            QObject::connect(control, &KitSlider::draftChanged, control, spec.onDraft);
        workedByUser(control, &KitSlider::committed, spec.onCommit,
                     [control, value = spec.value] { control->setCurrentValue(value()); });
        return control;
    });
}

View<KitProgressBar> progressBar(const QString& accessibleName, std::function<std::optional<double>()> fraction,
                                 ControlSize size)
{
    return View<KitProgressBar>([=](Theme& theme) {
        auto* bar = new KitProgressBar(theme, accessibleName, size);
        bind(bar, [bar, fraction] {
            // Tests whether there is a fraction, not its size: 0.0 is shown as a bar with nothing
            // done, and only nullopt makes it indeterminate.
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
    // The fixed list reads nothing from the model, so only what `current` reads makes the picker
    // update.
    return livePicker(
        accessibleName, [choices = std::move(choices)] { return choices; }, std::move(current), std::move(choose),
        size);
}

View<KitPicker> livePicker(const QString& accessibleName, std::function<std::vector<KitPicker::Choice>()> choices,
                           std::function<QString()> current, std::function<void(const QString&)> choose,
                           ControlSize size)
{
    return View<KitPicker>([=](Theme& theme) {
        // Starts with no choices; the binding fills them in while the view is being built.
        auto* control = new KitPicker(theme, accessibleName, {}, size);
        workedByUser(control, &KitPicker::chosen, choose, [control, choices, current] {
            // The choices go in before the current one, so that it is set against the new list.
            // Both are read in one binding, so a change to either sets both again.
            control->setChoices(choices());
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
    // The constructor takes `face` before `lines`, the reverse of this function's order.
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
        // A link has no owner's value to show again, so the action is attached without
        // workedByUser.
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
    // Taking a QBoxLayout selects Item's PlaceInBox constructor. The items are kept in the closure
    // and only read, so each build places them anew.
    return Item([face, spacing, items = std::move(items)](QBoxLayout& into, Theme& theme) {
        auto* box = new FieldBox(theme, face, spacing);
        // Items go into the box's own row in the order given, which is their order on screen.
        for (const Item& item : items)
            item.placeIn(*box->row(), theme);
        into.addWidget(box);
    });
}

} // namespace nimbrel::layout
