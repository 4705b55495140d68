/*
 * Checks the battery guide: which maker it starts with, which steps and link it shows, and what it
 * opens. The fixture builds the view with a callback that records addresses instead of opening
 * them, and picks a maker through the picker's own menu actions. The tests then compare the
 * visible label texts with the steps listed for that maker.
 */
#include "model/ProductAddresses.h"
#include "ui/common/BatteryOptimizationHelpView.h"
#include "ui/kit/KitPicker.h"
#include "ui/kit/LinkButton.h"
#include "ui/kit/TextLabel.h"
#include "support/KitGallery.h"
#include "support/ThemeFixture.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;

namespace {

// Visibility is asked relative to root, so a label hidden inside the view is left out, whether or
// not root itself is on screen.
QStringList shownTexts(const QWidget* root)
{
    QStringList texts;
    for (const TextLabel* label : root->findChildren<TextLabel*>()) {
        if (label->isVisibleTo(root))
            texts.append(label->text());
    }
    return texts;
}

struct GuideFixture {
    nimbrel::testing::ThemeFixture look;
    QList<QUrl> opened;
    // Declared last and so destroyed first, while the theme it uses and the list its callback
    // appends to still exist.
    std::unique_ptr<BatteryOptimizationHelpView> guide;

    BatteryOptimizationHelpView& show(std::optional<QString> name, bool dark = false)
    {
        look.theme.forceScheme(dark);
        guide = std::make_unique<BatteryOptimizationHelpView>(look.theme, name, [this](const QUrl& url) {
            opened.append(url);
            return true;
        });
        // QWidget answers -1 when the height does not depend on the width, and 420 stands in then.
        guide->resize(420, guide->heightForWidth(420) > 0 ? guide->heightForWidth(420) : 420);
        guide->show();
        QCoreApplication::processEvents();
        return *guide;
    }
    void choose(PhoneVendor vendor)
    {
        // An action is matched by its data, not its title. A maker missing from the menu triggers
        // nothing and leaves the guide as it was.
        for (QAction* item : guide->picker()->menu()->actions()) {
            if (item->data().toString() == rawText(vendor))
                item->trigger();
        }
        // Several rounds, because handling one event can post another that the same round may not
        // reach.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
};

} // namespace

TEST(BatteryOptimizationHelpView, GuessesTheMakerFromTheNameAndFallsBackToOther)
{
    // No name and an unknown name both give other, while the upper-case SAMSUNG is still
    // recognised.
    EXPECT_EQ(BatteryOptimizationHelpView::initialVendor(std::nullopt), PhoneVendor::other);
    EXPECT_EQ(BatteryOptimizationHelpView::initialVendor(u"Nothing"_s), PhoneVendor::other);
    EXPECT_EQ(BatteryOptimizationHelpView::initialVendor(u"SAMSUNG SM-S921B"_s), PhoneVendor::samsung);
    GuideFixture f;
    EXPECT_EQ(f.show(u"Pixel 8 Pro"_s).vendor(), PhoneVendor::google);
    EXPECT_EQ(f.guide->picker()->currentTitle(), displayName(PhoneVendor::google));
}

TEST(BatteryOptimizationHelpView, ThePickerMovesTheStepsAndTheLinkAtOnce)
{
    GuideFixture f;
    BatteryOptimizationHelpView& guide = f.show(std::nullopt);
    const auto showsSteps = [&](PhoneVendor vendor) {
        const QStringList texts = shownTexts(&guide);
        const QStringList steps = batteryOptimisationSteps(vendor);
        for (int i = 0; i < steps.size(); ++i) {
            if (!texts.contains(steps[i]) || !texts.contains(QString::number(i + 1) + u'.'))
                return false;
        }
        // The number after the last step must be absent. With three steps, "1." to "3." are
        // required and "4." is forbidden, which catches rows left over from a maker with more
        // steps.
        return !texts.contains(QString::number(steps.size() + 1) + u'.');
    };
    EXPECT_TRUE(showsSteps(PhoneVendor::other));
    EXPECT_TRUE(shownTexts(&guide).contains(BatteryOptimizationHelpView::explanation()));
    EXPECT_EQ(guide.link()->title(), u"Full guide at "_s + product::batteryGuideSiteName());
    // Clicked while other is still chosen, so its address is recorded first. Nothing is opened for
    // xiaomi, which leaves two entries at the end, the second from openGuide under sony.
    QTest::mouseClick(guide.link(), Qt::LeftButton, {}, guide.link()->rect().center());
    f.choose(PhoneVendor::xiaomi);
    EXPECT_TRUE(showsSteps(PhoneVendor::xiaomi));
    f.choose(PhoneVendor::sony);
    EXPECT_TRUE(showsSteps(PhoneVendor::sony));
    guide.openGuide();
    EXPECT_EQ(f.opened, (QList<QUrl> {guideUrl(PhoneVendor::other), guideUrl(PhoneVendor::sony)}));
}

// On the window's background, in every look.
TEST(BatteryOptimizationHelpView, Screenshots)
{
    nimbrel::testing::renderGallery(
        u"battery-guide"_s,
        [](Theme& theme) {
            auto* guide = new BatteryOptimizationHelpView(theme, u"Galaxy S24"_s, [](const QUrl&) { return true; });
            guide->setFixedWidth(420);
            return guide;
        },
        [](const nimbrel::testing::GalleryLook&, QWidget* built, const QImage&) {
            EXPECT_GE(built->height(), built->heightForWidth(420));
        });
}
