// Every control in every state it has (off, on, mixed, focused from the
// keyboard, disabled, pressed), in light and dark, two accents and the
// gradient off and on, and a menu with a hovered row, as pictures to look at
// and checked where a wrong colour would show.
#include "ui/kit/AppAccentTint.h"
#include "ui/kit/ConsolePalette.h"
#include "ui/kit/Layout.h"
#include "support/KitGallery.h"
#include "support/Pixels.h"
#include "support/Waiting.h"

#include <QActionGroup>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace nimbrel::testing;
using namespace std::chrono_literals;

namespace {
// A row of cells, one per state. Shown, it takes the keyboard focus to the
// control meant to show its ring, as a Tab would.
class Strip : public QWidget {
public:
    // The layout is created with the strip as its parent, so it is installed and owned by it.
    explicit Strip(int spacing = 14)
        : layout_(new QHBoxLayout(this))
    {
        layout_->setContentsMargins(0, 0, 0, 0);
        layout_->setSpacing(spacing);
    }

    // Puts the cell in the row, which makes the strip its parent, and returns it with its own type
    // so that a caller can set its state in the same expression.
    template <typename W>
    W* add(W* cell)
    {
        layout_->addWidget(cell, 0, Qt::AlignVCenter);
        return cell;
    }
    // Remembers one control, not owned, and a later call replaces it. It must be a cell, or lie
    // inside one, so that it lives as long as the strip.
    void focusOnShow(QWidget* control) { focused_ = control; }
    // Call it after the last cell: the stretch takes the spare width, so the cells stay together
    // at the left and are not spread out.
    void finish() { layout_->addStretch(); }

protected:
    // Focus is taken here because the window has to be shown before it can become active. A strip
    // with no control to focus returns early, so it does not take the focus from another strip in
    // the same window.
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        if (focused_ == nullptr)
            return;
        QApplication::setActiveWindow(window());
        // The reason matters: focus given as by a Tab shows the ring, while focus from a click
        // does not.
        focused_->setFocus(Qt::TabFocusReason);
    }

private:
    QHBoxLayout* layout_;
    QWidget* focused_ = nullptr;
};

// Letters that run from right to left with an exclamation mark at the end; the side on which the
// mark lands shows the direction the text was laid out in.
const QString hebrew = QStringLiteral("\u05e9\u05dc\u05d5\u05dd \u05dc\u05da!");

// Reads the colour at a point given in the cell's own coordinates. The image must be a picture of
// the cell's whole window, because the point is mapped to the window first. Pixels are counted in
// device units, so at a ratio of 2 the window point (10, 5) is read at (20, 10).
QColor at(const QImage& image, QWidget* cell, QPointF point)
{
    const QPoint p = cell->mapTo(cell->window(), point.toPoint());
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(int(p.x() * ratio), int(p.y() * ratio));
}

// Expects the pixel to show the accent of this look. A second theme is set up from the look's
// scheme and colour, so the expected accent has gone through the same contrast rules as the one
// drawn. The distance of 24 leaves room for shading, and the two texts tell which control and look
// failed.
void expectAccent(const QImage& image, QWidget* cell, QPointF point, const GalleryLook& look, const char* what)
{
    ThemeFixture probe(look.dark);
    probe.settings.setText(appearance_keys::accentMode(), QStringLiteral("custom"));
    probe.settings.setText(appearance_keys::customHex(), QString::fromLatin1(look.accentHex));
    EXPECT_LT(colourDistance(at(image, cell, point), probe.theme.accent()), 24)
        << what << ' ' << look.suffix().toStdString();
}
} // namespace

TEST(ControlsGallery, Checkboxes)
{
    // Set by the build function and read by the check, so the check must run while the widgets of
    // that build still exist.
    KitCheckbox* on = nullptr;
    renderGallery(QStringLiteral("checkbox"), [&](Theme& theme) {
        auto* strip = new Strip;
        strip->add(new KitCheckbox(theme, QStringLiteral("Off")));
        on = strip->add(new KitCheckbox(theme, QStringLiteral("On")));
        on->setChecked(true);
        strip->add(new KitCheckbox(theme, QStringLiteral("Mixed")))->setCheckState(Qt::PartiallyChecked);
        auto* focused = strip->add(new KitCheckbox(theme, QStringLiteral("Focused")));
        focused->setChecked(true);
        strip->focusOnShow(focused);
        strip->add(new KitCheckbox(theme, QStringLiteral("Disabled")))->setEnabled(false);
        auto* disabledOn = strip->add(new KitCheckbox(theme, QStringLiteral("Disabled on")));
        disabledOn->setChecked(true);
        disabledOn->setEnabled(false);
        // Draws the pressed look without a mouse event, so the box does not change its state.
        strip->add(new KitCheckbox(theme, QStringLiteral("Pressed")))->setDown(true);
        // The ampersand and the tags should appear in the picture as typed, neither as a mnemonic
        // nor as bold or small text.
        strip->add(new KitCheckbox(theme, QStringLiteral("Tom & Jerry <b>small</b>"), ControlSize::small));
        strip->add(new KitCheckbox(theme, hebrew, ControlSize::small))->setChecked(true);
        strip->finish();
        return strip;
    }, [&](const GalleryLook& look, QWidget*, const QImage& image) {
        // Below the check mark, where the sheen has faded.
        expectAccent(image, on, QPointF(on->boxRect().center().x(), on->boxRect().bottom() - 1.5), look, "checked box");
    });
}

TEST(ControlsGallery, Switches)
{
    KitSwitch* on = nullptr;
    renderGallery(QStringLiteral("switch"), [&](Theme& theme) {
        auto* strip = new Strip;
        strip->add(new KitSwitch(theme, QStringLiteral("Off")));
        on = strip->add(new KitSwitch(theme, QStringLiteral("On")));
        on->setChecked(true);
        auto* focused = strip->add(new KitSwitch(theme, QStringLiteral("Focused")));
        strip->focusOnShow(focused);
        strip->add(new KitSwitch(theme, QStringLiteral("Disabled")))->setEnabled(false);
        auto* disabledOn = strip->add(new KitSwitch(theme, QStringLiteral("Disabled on")));
        disabledOn->setChecked(true);
        disabledOn->setEnabled(false);
        strip->add(new KitSwitch(theme, QStringLiteral("Pressed")))->setDown(true);
        auto* pressedOn = strip->add(new KitSwitch(theme, QStringLiteral("Pressed on")));
        pressedOn->setChecked(true);
        pressedOn->setDown(true);
        strip->add(new KitSwitch(theme, QStringLiteral("Small"), ControlSize::small))->setChecked(true);
        strip->add(new KitSwitch(theme, QStringLiteral("Mini"), ControlSize::mini));
        strip->finish();
        return strip;
    }, [&](const GalleryLook& look, QWidget*, const QImage& image) {
        // A switch that is on has its knob at the right, so 3 pixels from the left end the bare
        // track shows the accent.
        const QRectF track = on->trackRect();
        expectAccent(image, on, QPointF(track.left() + 3, track.center().y()), look, "switch on");
    });
}

TEST(ControlsGallery, RadioGroups)
{
    // No check is passed for the radio groups; they are drawn to be looked at.
    renderGallery(QStringLiteral("radio"), [&](Theme& theme) {
        auto* strip = new Strip(28);
        const std::vector<KitRadioGroup::Choice> choices {
            {QStringLiteral("auto"), QStringLiteral("Auto-switch to Calls  (Recommended)")},
            {QStringLiteral("keep"), QStringLiteral("Keep current tab")},
            {QStringLiteral("rtl"), hebrew}};
        auto* chosen = strip->add(new KitRadioGroup(theme, QStringLiteral("Chosen"), choices));
        chosen->setCurrent(QStringLiteral("auto"));
        // The second button is drawn pressed while the first is the chosen one, so both looks
        // appear in one group.
        chosen->buttons()[1]->setDown(true);
        auto* focused = strip->add(new KitRadioGroup(theme, QStringLiteral("Focused"), choices));
        focused->setCurrent(QStringLiteral("keep"));
        // The focus goes to a button inside the group, here the one for the current choice, and
        // not to the group itself.
        strip->focusOnShow(focused->buttons()[1]);
        auto* disabled = strip->add(new KitRadioGroup(theme, QStringLiteral("Disabled"), choices));
        disabled->setCurrent(QStringLiteral("keep"));
        disabled->setEnabled(false);
        // No current choice is set, so this group shows how it looks with nothing chosen.
        strip->add(new KitRadioGroup(theme, QStringLiteral("None"), {choices[0], choices[1]}, Qt::Horizontal,
                                     ControlSize::small));
        strip->finish();
        return strip;
    });
}

TEST(ControlsGallery, Sliders)
{
    KitSlider* half = nullptr;
    renderGallery(QStringLiteral("slider"), [&](Theme& theme) {
        auto* host = new QWidget;
        auto* rows = new QVBoxLayout(host);
        rows->setContentsMargins(0, 0, 0, 0);
        auto* strip = new Strip;
        // Adds a slider to whichever strip the variable holds at the time of the call, since it is
        // captured by reference. The swap below relies on that.
        const auto make = [&](const QString& name, double value, KitSlider::Range range = {0, 1},
                              ControlSize size = ControlSize::regular) {
            auto* slider = strip->add(new KitSlider(theme, name, range, size));
            slider->setFixedWidth(150);
            slider->setCurrentValue(value);
            return slider;
        };
        half = make(QStringLiteral("Half"), 0.5);
        make(QStringLiteral("Empty"), 0);
        strip->focusOnShow(make(QStringLiteral("Focused"), 0.8));
        make(QStringLiteral("Disabled"), 0.3)->setEnabled(false);
        strip->finish();
        auto* second = new Strip;
        // After the swap strip is the new, empty row, so the calls to make below fill it, and
        // second holds the finished first row. That is why second is added to the layout first.
        std::swap(strip, second);
        make(QStringLiteral("Pressed"), 0.6)->setSliderDown(true);
        // The range runs from 0 to 10 in steps of 2, so the value 4 lies on a step.
        make(QStringLiteral("Stepped"), 4, {0, 10, 2}, ControlSize::small);
        make(QStringLiteral("Volume"), 70, {0, 100}, ControlSize::mini);
        make(QStringLiteral("Full"), 1, {0, 1}, ControlSize::mini);
        strip->finish();
        rows->addWidget(second);
        rows->addWidget(strip);
        return host;
    }, [&](const GalleryLook& look, QWidget*, const QImage& image) {
        // The slider stands at one half of a width of 150, so 12 pixels left of its knob is still
        // well inside the filled part of the groove.
        const QRectF knob = half->knobRect();
        expectAccent(image, half, QPointF(knob.left() - 12, knob.center().y()), look, "filled groove");
    });
}

TEST(ControlsGallery, ProgressAndSpinners)
{
    KitProgressBar* part = nullptr;
    renderGallery(QStringLiteral("progress"), [&](Theme& theme) {
        auto* host = new QWidget;
        auto* rows = new QVBoxLayout(host);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(10);
        auto* bars = new Strip;
        // All bars are 110 pixels wide; the made bar is returned so that a state can be set on it.
        const auto bar = [&](double fraction, ControlSize size = ControlSize::regular) {
            auto* made = bars->add(new KitProgressBar(theme, QStringLiteral("Sending"), size));
            made->setFixedWidth(110);
            made->setFraction(fraction);
            return made;
        };
        bar(0);
        part = bar(0.4);
        bar(1);
        bar(0.6)->setEnabled(false);
        bar(0.3, ControlSize::small);
        // Indeterminate: the fraction of 0 has no say in how this one is drawn.
        bar(0, ControlSize::mini)->setIndeterminate(true);
        bars->finish();
        auto* spinners = new Strip(20);
        spinners->add(new KitSpinner(theme, QStringLiteral("Small")));
        spinners->add(new KitSpinner(theme, QStringLiteral("Mini"), 10, 1.5));
        spinners->add(new KitSpinner(theme, QStringLiteral("Regular"), 32, 3));
        spinners->add(new KitSpinner(theme, QStringLiteral("Pairing"), 62, 5));
        auto* white = spinners->add(new KitSpinner(theme, QStringLiteral("Over a photo")));
        // A colour of its own replaces the theme's, as needed over a picture.
        white->setColour(QColor(Qt::white));
        spinners->finish();
        rows->addWidget(bars);
        rows->addWidget(spinners);
        return host;
    }, [&](const GalleryLook& look, QWidget*, const QImage& image) {
        // The bar is done up to 0.4 of its width, so 0.2 is the middle of the filled part: 22 of
        // 110 pixels, with the fill ending at 44.
        expectAccent(image, part, QPointF(part->width() * 0.2, part->height() / 2.0), look, "bar done");
    });
}

TEST(ControlsGallery, Pickers)
{
    KitPicker* plain = nullptr;
    renderGallery(QStringLiteral("picker"), [&](Theme& theme) {
        auto* strip = new Strip;
        const std::vector<KitPicker::Choice> styles {
            {QStringLiteral("robot"), QStringLiteral("Robot"), QStringLiteral("phone.fill")},
            {QStringLiteral("dot"), QStringLiteral("Status Dot"), QStringLiteral("circle.fill")}};
        const std::vector<KitPicker::Choice> players {
            {QStringLiteral("a"), QStringLiteral("Tom & Jerry <b>Radio</b>")},
            {QStringLiteral("b"), hebrew}};
        const auto add = [&](const std::vector<KitPicker::Choice>& choices, const QString& current,
                             ControlSize size = ControlSize::regular) {
            auto* picker = strip->add(new KitPicker(theme, QStringLiteral("Picker"), choices, size));
            picker->setCurrent(current);
            return picker;
        };
        plain = add(styles, QStringLiteral("robot"));
        strip->focusOnShow(add(styles, QStringLiteral("dot")));
        add(players, QStringLiteral("a"))->setEnabled(false);
        add(players, QStringLiteral("a"))->setDown(true);
        add(players, QStringLiteral("b"), ControlSize::small);
        // This text matches none of the choices, so the picture shows a picker without a valid
        // current one.
        add(players, QStringLiteral("unknown"), ControlSize::small);
        // The width is fixed at 90 pixels, so the title has to make do with the room that is left
        // beside the arrow.
        add(players, QStringLiteral("a"), ControlSize::mini)->setFixedWidth(90);
        strip->finish();
        return strip;
    }, [&](const GalleryLook& look, QWidget*, const QImage& image) {
        // This desktop's combo box: one arrow on the face, nothing in the accent.
        ThemeFixture probe(look.dark);
        // The probe gets the same accent as the look, to know which colour must be absent.
        probe.settings.setText(appearance_keys::accentMode(), QStringLiteral("custom"));
        probe.settings.setText(appearance_keys::customHex(), QString::fromLatin1(look.accentHex));
        const QRectF arrow = plain->arrowRect();
        // The colour just left of the arrow serves as the background to compare with, so one limit
        // works for light, dark and the gradient.
        const QColor face = at(image, plain, QPointF(arrow.left() - 3, arrow.center().y()));
        int inked = 0, runs = 0, accented = 0;
        bool inRun = false;
        // Walks down the middle column of the arrow and counts the separate stretches of ink. A
        // stretch begins where ink follows a pixel without it: the column 0 1 1 0 1 has two runs
        // and three inked pixels. A pair of arrows, one above the other, would give two runs. The
        // outer 2 pixels are left out so that the rectangle's edges do not count.
        for (qreal y = arrow.top() + 2; y < arrow.bottom() - 2; y += 1) {
            const bool ink = colourDistance(at(image, plain, QPointF(arrow.center().x(), y)), face) > 40;
            runs += ink && !inRun;
            inRun = ink;
            inked += ink;
        }
        // Searches the whole rectangle this time, edges included, for pixels close to the accent.
        for (qreal y = arrow.top(); y < arrow.bottom(); y += 1) {
            for (qreal x = arrow.left(); x < arrow.right(); x += 1)
                accented += colourDistance(at(image, plain, QPointF(x, y)), probe.theme.accent()) < 40;
        }
        EXPECT_EQ(runs, 1) << "one arrow " << look.suffix().toStdString();
        EXPECT_GT(inked, 0);
        EXPECT_EQ(accented, 0) << look.suffix().toStdString();
    });
}

TEST(ControlsGallery, AMenuWithAHoveredRow)
{
    for (const GalleryLook& look : galleryLooks()) {
        if (look.gradient)
            continue; // a menu is a window of its own: no gradient behind it
        ThemeFixture fixture(look.dark);
        fixture.settings.setText(appearance_keys::accentMode(), QStringLiteral("custom"));
        fixture.settings.setText(appearance_keys::customHex(), QString::fromLatin1(look.accentHex));
        // Kept for the rest of the round. The menu below is a plain QMenu that is never handed the
        // theme, so the accent can reach it only through the application.
        const AppAccentTint tint(fixture.theme);
        QCoreApplication::processEvents();

        QMenu menu;
        // An action group is exclusive by default, so one entry carries the mark at a time.
        auto* choices = new QActionGroup(&menu);
        // The ampersand is escaped because a menu, like a button, reads a single one as a mnemonic
        // mark.
        for (const QString& title : {QStringLiteral("Google"), QStringLiteral("Samsung"),
                                     withLiteralAmpersands(QStringLiteral("Tom & Jerry")), hebrew}) {
            QAction* item = menu.addAction(title);
            item->setCheckable(true);
            item->setChecked(title == u"Samsung");
            choices->addAction(item);
        }
        menu.addMenu(QStringLiteral("More"))->addAction(QStringLiteral("Other"));
        menu.addSeparator();
        menu.addAction(QStringLiteral("Settings\u2026"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
        menu.addAction(QStringLiteral("Unavailable"))->setEnabled(false);
        // Unlike exec, popup returns at once, so the test goes on and has to wait until the menu
        // is visible.
        menu.popup(QPoint(30, 30));
        ASSERT_TRUE(spinUntil([&] { return menu.isVisible(); }, patience));
        // The third entry is not the checked one, so its colour comes from the hover alone.
        QAction* hovered = menu.actions()[2];
        // A menu takes the mouse as moved only after a few motions.
        const QPointF over = menu.actionGeometry(hovered).center();
        for (int motion = 0; motion < 8; ++motion) {
            // Sent straight to the menu, so the place of the real pointer has no part in it.
            QMouseEvent move(QEvent::MouseMove, over, menu.mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(&menu, &move);
        }
        // Stops here if the row did not become active, as the picture would then show no hovered
        // row.
        ASSERT_EQ(menu.activeAction(), hovered);
        const QImage image = menu.grab().toImage();
        // Saved before the colour is checked, so a failure leaves the picture behind to look at.
        ASSERT_TRUE(image.save(galleryPath(QStringLiteral("menu-") + look.suffix())));
        const QRect lit = menu.actionGeometry(hovered);
        // The limit of 4 is far tighter than the 24 used for the other controls: the highlight has
        // to be the accent almost exactly.
        EXPECT_LT(colourDistance(image.pixelColor(lit.left() + 8, lit.center().y()), fixture.theme.accent()), 4)
            << look.suffix().toStdString();
        menu.close();
    }
}

TEST(ControlsGallery, InTheDarkASwitchThatIsOnReadsAsOnWhateverTheAccent)
{
    // The neutral accent (the program's first) is pale in the dark, as pale as a knob.
    for (const char* accent : {"", "#FFD60A", "#0A84FF"}) {
        ThemeFixture fixture(true);
        // The empty text leaves the settings untouched, which keeps the neutral accent.
        if (*accent) {
            fixture.settings.setText(appearance_keys::accentMode(), QStringLiteral("custom"));
            fixture.settings.setText(appearance_keys::customHex(), QString::fromLatin1(accent));
        }
        QWidget window;
        auto* strip = new QHBoxLayout(&window);
        KitSwitch* on = new KitSwitch(fixture.theme, QStringLiteral("On"));
        KitSwitch* disabledOn = new KitSwitch(fixture.theme, QStringLiteral("Disabled on"));
        KitSwitch* disabledOff = new KitSwitch(fixture.theme, QStringLiteral("Disabled off"));
        for (KitSwitch* control : {on, disabledOn, disabledOff})
            strip->addWidget(control);
        on->setChecked(true);
        disabledOn->setChecked(true);
        disabledOn->setEnabled(false);
        disabledOff->setEnabled(false);
        // Gives the window a known dark grey and has it painted, so parts of a control that let
        // the background through are measured against a dark surface.
        window.setPalette(QPalette(greyOf(0.115)));
        window.setAutoFillBackground(true);
        window.show();
        QCoreApplication::processEvents();
        const QImage image = window.grab().toImage();
        // Beside the knob, at the end it leaves bare.
        const auto track = [&](KitSwitch* control) {
            // The knob rests at the right when on and at the left when off, so the sample is taken
            // 4 pixels from the opposite end.
            const QRectF t = control->trackRect();
            return at(image, control, QPointF(control->isChecked() ? t.left() + 4 : t.right() - 4, t.center().y()));
        };
        const auto knob = [&](KitSwitch* control) {
            // The knob's centre lies half a track height from the end where it rests. For a track
            // 40 wide and 20 high that is x = 30 when on and x = 10 when off.
            const QRectF t = control->trackRect();
            return at(image, control, QPointF(control->isChecked() ? t.right() - t.height() / 2 : t.left() + t.height() / 2,
                                              t.center().y()));
        };
        // With a pale accent the knob could vanish into the track, so the two must be clearly
        // apart.
        EXPECT_GT(colourDistance(knob(on), track(on)), 90) << "the knob shows on the accent " << accent;
        // Compares bare track with bare track, so the knob's position plays no part: a switch that
        // is on must not look like a disabled one, be that on or off.
        EXPECT_GT(colourDistance(track(on), track(disabledOn)), 60) << "on is not the disabled one " << accent;
        EXPECT_GT(colourDistance(track(on), track(disabledOff)), 60) << accent;
    }
}
