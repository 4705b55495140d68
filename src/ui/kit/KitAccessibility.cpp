/*
 * Answers Qt's accessibility queries for the kit's widgets and for the application object. Qt
 * passes readingOf a class name and an object, and gets back a new interface or null, which sends
 * it on to the next base class. The interfaces keep no copy of a widget's value or state: each
 * query asks the widget again, so nothing here needs refreshing when one changes. Popups marked by
 * readAsWindow are found the same way, by a property looked up at each query. The factory has to
 * be installed before Qt first asks about an object, because Qt keeps the interface it made then.
 */
#include "ui/kit/KitAccessibility.h"

#include "ui/kit/AccessibleRole.h"
#include "ui/kit/KitPicker.h"
#include "ui/kit/KitProgressBar.h"
#include "ui/kit/KitRadioGroup.h"
#include "ui/kit/KitSlider.h"
#include "ui/kit/KitSpinner.h"
#include "ui/kit/LinkButton.h"
#include "ui/kit/PaintedTexts.h"

#include <QAccessibleObject>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QApplication>

namespace nimbrel {

namespace {
// A slider read through two bases: the widget interface for role, name and state, and the value
// interface for the number and its limits.
class SliderReading : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SliderReading(KitSlider* slider)
        : QAccessibleWidget(slider, QAccessible::Slider) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? slider()->valueText() : QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The cast matters because the result travels as void*: the value interface is the second
        // base and lies at another address than the object's start, so a bare `this` would be read
        // as the wrong type.
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QVariant currentValue() const override { return slider()->currentValue(); }
    // A value set by a reader goes through commitFromOutside, and a disabled slider ignores it.
    void setCurrentValue(const QVariant& value) override
    {
        if (slider()->isEnabled())
            slider()->commitFromOutside(value.toDouble());
    }
    QVariant maximumValue() const override { return slider()->range().maximum; }
    QVariant minimumValue() const override { return slider()->range().minimum; }
    QVariant minimumStepSize() const override
    {
        // A range without a step of its own reports a hundredth of its span: 0 to 250 with step 0
        // gives 2.5.
        const KitSlider::Range& range = slider()->range();
        return range.step > 0 ? range.step : (range.maximum - range.minimum) / 100;
    }

private:
    KitSlider* slider() const { return static_cast<KitSlider*>(widget()); }
};

class PickerReading : public QAccessibleWidget {
public:
    explicit PickerReading(KitPicker* picker)
        : QAccessibleWidget(picker, QAccessible::ButtonMenu) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? picker()->currentTitle() : QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.hasPopup = true;
        state.pressed = picker()->isDown();
        return state;
    }
    QStringList actionNames() const override
    {
        // Both names open the menu, so a reader that knows only "press" can work the picker too.
        return QStringList {showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        // Other actions, and these two on a disabled picker, are left to the base class.
        if ((name == showMenuAction() || name == pressAction()) && picker()->isEnabled())
            picker()->openMenu();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    KitPicker* picker() const { return static_cast<KitPicker*>(widget()); }
};

// A read-only value between 0 and 1, so a bar a quarter full reads 0.25. The text beside it is the
// bar's own wording.
class ProgressReading : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ProgressReading(KitProgressBar* bar)
        : QAccessibleWidget(bar, QAccessible::ProgressBar) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? bar()->text() : QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.busy = bar()->isIndeterminate();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // While indeterminate the bar offers no value interface, so that a reader meets the busy
        // state and not a fraction that means nothing.
        if (t == QAccessible::ValueInterface && !bar()->isIndeterminate())
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QVariant currentValue() const override { return bar()->fraction(); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 1.0; }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 0.0; }

private:
    KitProgressBar* bar() const { return static_cast<KitProgressBar*>(widget()); }
};

// Qt's button interface, with the role of a link.
class LinkReading : public QAccessibleWidget {
public:
    explicit LinkReading(LinkButton* link)
        : QAccessibleWidget(link, QAccessible::Link) {}

    QStringList actionNames() const override { return QStringList {pressAction()} + QAccessibleWidget::actionNames(); }
    // Pressing goes through click(), so whatever is connected to the link's clicked signal runs as
    // it does for the mouse.
    void doAction(const QString& name) override
    {
        auto* link = static_cast<LinkButton*>(widget());
        if (name == pressAction() && link->isEnabled())
            link->click();
        else
            QAccessibleWidget::doAction(name);
    }
};

// Busy for as long as it exists, and without a value interface, as there is no progress to put a
// number on.
class SpinnerReading : public QAccessibleWidget {
public:
    explicit SpinnerReading(KitSpinner* spinner)
        : QAccessibleWidget(spinner, QAccessible::ProgressBar) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.busy = true;
        return state;
    }
};

// The texts a widget paints, read as its name.
class PaintedTextsReading : public QAccessibleWidget {
public:
    // `texts` is kept by reference and must live as long as the widget; readingOf passes the
    // widget itself, seen as its PaintedTexts side.
    PaintedTextsReading(QWidget* widget, QAccessible::Role role, const PaintedTexts& texts)
        : QAccessibleWidget(widget, role)
        , texts_(texts) {}

    QString text(QAccessible::Text t) const override
    {
        // An accessible name set on the widget wins. Otherwise the texts are joined at each query:
        // "Inbox" and "3 new" read as "Inbox, 3 new".
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return texts_.paintedTexts().join(QStringLiteral(", "));
        return QAccessibleWidget::text(t);
    }

private:
    const PaintedTexts& texts_;
};

// The key of the dynamic property that readAsWindow sets and shownPopups looks for.
const char* const readAsWindowProperty = "nimbrelReadAsWindow";

// Qt lists no popup among the program's windows: one that holds controls of
// its own (the tray panel) is listed too while shown, so that a reader finds
// what it holds by more than its focus.
class ApplicationReading : public QAccessibleApplication {
public:
    int childCount() const override { return QAccessibleApplication::childCount() + int(shownPopups().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const int windows = QAccessibleApplication::childCount();
        if (index < windows)
            return QAccessibleApplication::child(index);
        // Popups are numbered after Qt's own windows: with two windows, index 2 is the first
        // popup. An index past the last popup gives null.
        const QList<QWidget*> popups = shownPopups();
        return index - windows < popups.size() ? QAccessible::queryAccessibleInterface(popups[index - windows]) : nullptr;
    }
    // The inverse of child(), and it must keep the same order. An interface whose object is no
    // widget, or an unmarked one, gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const int window = QAccessibleApplication::indexOfChild(child);
        if (window >= 0 || child == nullptr)
            return window;
        const qsizetype popup = shownPopups().indexOf(qobject_cast<QWidget*>(child->object()));
        return popup < 0 ? -1 : QAccessibleApplication::childCount() + int(popup);
    }

private:
    // Gathered anew at each call, so a popup joins the children when shown and drops out when
    // hidden, with no bookkeeping here.
    static QList<QWidget*> shownPopups()
    {
        QList<QWidget*> popups;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->property(readAsWindowProperty).toBool())
                popups.append(window);
        }
        return popups;
    }
};

// The caller, Qt, owns what is returned. The order of the checks decides: painted texts come
// first, then a role set on the object, then the kit's own classes.
QAccessibleInterface* readingOf(const QString& key, QObject* object)
{
    // A subclass of QApplication is asked about under its own name first, gets null below, and
    // arrives here on a later asking.
    if (object == qApp && key == QLatin1String("QApplication"))
        return new ApplicationReading;
    // The casts to QWidget below rely on this check.
    if (!object->isWidgetType())
        return nullptr;
    // Qt asks once for each class the object is, its own first: what the
    // object itself holds is read on that first asking only.
    if (key == QLatin1String(object->metaObject()->className())) {
        const QVariant role = object->property(accessibleRoleProperty);
        if (const auto* painted = dynamic_cast<const PaintedTexts*>(object)) {
            const auto shownAs = role.isValid() ? QAccessible::Role(role.toInt()) : QAccessible::Client;
            return new PaintedTextsReading(static_cast<QWidget*>(object), shownAs, *painted);
        }
        if (role.isValid())
            return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Role(role.toInt()));
    }
    // From here the key may name a base class, so a subclass of KitSlider without a reading of its
    // own is still read as a slider. A matching key also proves the static cast.
    if (key == QLatin1String(KitSlider::staticMetaObject.className()))
        return new SliderReading(static_cast<KitSlider*>(object));
    if (key == QLatin1String(KitPicker::staticMetaObject.className()))
        return new PickerReading(static_cast<KitPicker*>(object));
    if (key == QLatin1String(KitProgressBar::staticMetaObject.className()))
        return new ProgressReading(static_cast<KitProgressBar*>(object));
    if (key == QLatin1String(LinkButton::staticMetaObject.className()))
        return new LinkReading(static_cast<LinkButton*>(object));
    if (key == QLatin1String(KitSpinner::staticMetaObject.className()))
        return new SpinnerReading(static_cast<KitSpinner*>(object));
    if (key == QLatin1String(KitRadioGroup::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
    return nullptr;
}
} // namespace

void useKitAccessibility()
{
    // The initialiser runs on the first call only; later calls do nothing.
    static const bool installed = [] {
        QAccessible::installFactory(readingOf);
        return true;
    }();
    (void)installed;
}

// May be called before or after the popup is shown, since visibility is checked at each query.
// `popup` must not be null.
void readAsWindow(QWidget* popup)
{
    useKitAccessibility();
    popup->setProperty(readAsWindowProperty, true);
}

} // namespace nimbrel
