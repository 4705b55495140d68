#include "ui/kit/ActionButton.h"
#include "ui/kit/AlertCard.h"
#include "ui/kit/SheetLayer.h"
#include "ui/kit/StatusColors.h"
#include "ui/kit/TextLabel.h"
#include "support/ActiveWindow.h"
#include "support/KitGallery.h"
#include "support/ThemeFixture.h"
#include "support/Waiting.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Role = Alert::Button::Role;

namespace {
// A window with one button of its own, which holds the focus when a sheet comes.
struct SheetFixture {
    nimbrel::testing::ThemeFixture theme;
    QWidget window;
    ActionButton* before = new ActionButton(theme.theme, u"Before"_s, false);
    QStringList pressed;

    SheetFixture()
    {
        (new QVBoxLayout(&window))->addWidget(before);
        window.resize(520, 360);
    }
    bool show()
    {
        if (!nimbrel::testing::showActive(window))
            return false;
        before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(before, Qt::Key_Shift); // a key pressed: its ring shows
        return before->hasFocus() && before->showsFocusRing();
    }
    Alert::Button button(const QString& title, Role role)
    {
        return {title, role, [this, title] { pressed.append(title); }};
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
    static QString focusedTitle()
    {
        const auto* button = qobject_cast<ActionButton*>(focused());
        return button ? button->accessibleName() : QString();
    }
};
} // namespace

TEST(AlertCard, TheDefaultIsTheFirstPlainButtonElseTheCancelAndNeverADestructiveOne)
{
    nimbrel::testing::ThemeFixture fixture;
    struct Case {
        std::vector<Role> roles;
        int expectedDefault;
        int expectedCancel;
    };
    const Case cases[] = {
        {{Role::plain, Role::cancel}, 0, 1},
        {{Role::destructive, Role::cancel}, 1, 1},
        {{Role::cancel, Role::plain, Role::plain}, 1, 0},
        {{Role::destructive}, -1, -1},
        {{Role::plain}, 0, -1},
    };
    for (const Case& c : cases) {
        Alert alert {.title = u"Question"_s};
        for (size_t i = 0; i < c.roles.size(); ++i)
            alert.buttons.push_back({u"B"_s + QString::number(i), c.roles[i], {}});
        AlertCard card(fixture.theme, alert);
        card.resize(400, card.sizeHint().height());
        card.layout()->activate();
        const auto index = [&](ActionButton* button) -> int {
            const auto found = std::find(card.buttons().begin(), card.buttons().end(), button);
            return found == card.buttons().end() ? -1 : int(found - card.buttons().begin());
        };
        EXPECT_EQ(index(card.defaultButton()), c.expectedDefault) << c.roles.size();
        EXPECT_EQ(index(card.cancelButton()), c.expectedCancel) << c.roles.size();
        for (size_t i = 0; i < c.roles.size(); ++i) {
            EXPECT_EQ(card.buttons()[i]->prominent(), int(i) == c.expectedDefault) << "only the default is filled";
            EXPECT_EQ(card.buttons()[i]->destructive(), c.roles[i] == Role::destructive);
        }
        // The first is the most important and stands at the trailing edge.
        for (size_t i = 1; i < c.roles.size(); ++i)
            EXPECT_LT(card.buttons()[i]->x(), card.buttons()[i - 1]->x());
    }
}

TEST(AlertCard, ReturnEscapeAndTabWorkTheCardAndTheFocusComesBackAfter)
{
    SheetFixture f;
    ASSERT_TRUE(f.show());
    SheetLayer* sheet = presentAlert(f.theme.theme, &f.window,
                                     {.title = u"Delete \u201Cnotes.txt\u201D from this computer?"_s,
                                      .message = u"This can't be undone."_s,
                                      .buttons = {f.button(u"Delete File"_s, Role::destructive),
                                                  f.button(u"Keep"_s, Role::plain),
                                                  f.button(u"Cancel"_s, Role::cancel)}});
    QPointer<SheetLayer> watched(sheet);
    EXPECT_EQ(f.focusedTitle(), u"Keep") << "the default takes the focus";
    EXPECT_FALSE(qobject_cast<KitButton*>(f.focused())->showsFocusRing()) << "no ring until a key is pressed";

    // Tab walks the buttons as they stand, left to right, and goes round without leaving the card.
    QStringList walked;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(f.focused(), Qt::Key_Tab);
        walked.append(f.focusedTitle());
    }
    EXPECT_EQ(walked, (QStringList {u"Delete File"_s, u"Cancel"_s, u"Keep"_s, u"Delete File"_s}));
    QTest::keyClick(f.focused(), Qt::Key_Backtab);
    EXPECT_EQ(f.focusedTitle(), u"Keep");
    EXPECT_TRUE(qobject_cast<KitButton*>(f.focused())->showsFocusRing());
    EXPECT_TRUE(f.pressed.isEmpty());

    // Escape presses the cancel button, which closes the sheet and gives the focus back.
    QTest::keyClick(f.focused(), Qt::Key_Escape);
    EXPECT_EQ(f.pressed, QStringList {u"Cancel"_s});
    EXPECT_EQ(f.focused(), f.before);
    EXPECT_TRUE(f.before->showsFocusRing()) << "given back as it was";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());

    // Return presses the default from wherever the focus is inside the card.
    presentAlert(f.theme.theme, &f.window,
                 {.title = u"Save?"_s, .buttons = {f.button(u"Save"_s, Role::plain), f.button(u"Later"_s, Role::cancel)}});
    QTest::keyClick(f.focused(), Qt::Key_Return);
    ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return f.pressed.size() == 2; }, nimbrel::testing::patience));
    EXPECT_EQ(f.pressed.last(), u"Save");
    EXPECT_EQ(f.focused(), f.before);

    // With the cancel button focused, Return presses what has the focus, Space too.
    presentAlert(f.theme.theme, &f.window,
                 {.title = u"Save?"_s, .buttons = {f.button(u"Save"_s, Role::plain), f.button(u"Later"_s, Role::cancel)}});
    QTest::keyClick(f.focused(), Qt::Key_Tab);
    ASSERT_EQ(f.focusedTitle(), u"Later");
    QTest::keyClick(f.focused(), Qt::Key_Space);
    EXPECT_EQ(f.pressed.last(), u"Later");

    // Without a cancel button Escape does nothing: the question must be answered.
    SheetLayer* unanswered = presentAlert(f.theme.theme, &f.window,
                                          {.title = u"Gone"_s, .buttons = {f.button(u"Remove"_s, Role::destructive)}});
    QTest::keyClick(f.focused(), Qt::Key_Escape);
    QTest::keyClick(f.focused(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.pressed.size(), 3);
    EXPECT_TRUE(unanswered->isVisible());
}

TEST(AlertCard, AnActionMayAskTheNextQuestionAndTheFocusStillComesHome)
{
    SheetFixture f;
    ASSERT_TRUE(f.show());
    presentAlert(f.theme.theme, &f.window,
                 {.title = u"Couldn't save the file"_s,
                  .buttons = {{u"OK"_s, Role::cancel, [&f] {
                                   presentAlert(f.theme.theme, &f.window,
                                                {.title = u"Second"_s,
                                                 .buttons = {f.button(u"Done"_s, Role::cancel)}});
                               }}}});
    QTest::keyClick(f.focused(), Qt::Key_Escape);
    EXPECT_EQ(f.focusedTitle(), u"Done");
    QTest::keyClick(f.focused(), Qt::Key_Escape);
    EXPECT_EQ(f.focused(), f.before);
}

TEST(AlertCard, ScreenReadersHearAnAlertInADialogWithNamedButtonsAndTextsFromThePhoneStayPlain)
{
    nimbrel::testing::ThemeFixture fixture;
    QWidget window;
    window.resize(480, 320);
    const QString title = u"Forget <b>Ana's</b> phone & all?"_s;
    auto* sheet = new SheetLayer(fixture.theme, &window,
                                 new AlertCard(fixture.theme, {.title = title,
                                                               .message = u"Nimbrel will unpair from R&D."_s,
                                                               .buttons = {{u"Forget & Leave"_s, Role::destructive, {}},
                                                                           {u"Cancel"_s, Role::cancel, {}}}}),
                                 360, {});
    auto* card = sheet->findChild<AlertCard*>();
    QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(card);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->role(), QAccessible::AlertMessage);
    EXPECT_EQ(alert->text(QAccessible::Name), title);
    EXPECT_EQ(alert->text(QAccessible::Description), u"Nimbrel will unpair from R&D.");
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(sheet->card());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    for (ActionButton* button : card->buttons()) {
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(button);
        EXPECT_EQ(read->role(), QAccessible::Button);
        EXPECT_FALSE(read->text(QAccessible::Name).isEmpty());
    }
    EXPECT_EQ(card->buttons()[0]->accessibleName(), u"Forget & Leave");
    EXPECT_EQ(card->buttons()[0]->text(), u"Forget && Leave") << "no mnemonic made of the ampersand";
    const auto labels = card->findChildren<TextLabel*>();
    ASSERT_GE(labels.size(), 2);
    EXPECT_EQ(labels[0]->text(), title);
    EXPECT_EQ(labels[0]->textFormat(), Qt::PlainText);
}

TEST(AlertCard, TheGalleryShowsAConfirmationAWarningAndTheDestructiveRed)
{
    Observable<bool> failed {true};
    nimbrel::testing::renderGallery(
        u"alert"_s,
        [&](Theme& theme) {
            auto* both = new QWidget;
            auto* column = new QVBoxLayout(both);
            column->setSpacing(16);
            const Alert confirmation {
                .title = u"Forget this device?"_s,
                .message = u"Nimbrel will unpair from Pixel 8 and stop syncing.  You'll need to pair again to reconnect."_s,
                .buttons = {{u"Forget Device"_s, Role::destructive, {}}, {u"Cancel"_s, Role::cancel, {}}}};
            const Alert question {
                .title = u"Where should received files go?"_s,
                .message = u"Files your phone shares are kept inside Nimbrel until you pick a folder."_s,
                .buttons = {{u"Choose Folder\u2026"_s, Role::plain, {}}, {u"Not Now"_s, Role::cancel, {}}},
                .warning = [&] { return failed.get() ? std::optional(u"Couldn't use that folder"_s) : std::nullopt; }};
            // Each as it shows: on the sheet's card over a dimmed window.
            for (const Alert& alert : {confirmation, question}) {
                auto* window = new QWidget;
                window->setFixedSize(420, 190);
                new SheetLayer(theme, window, new AlertCard(theme, alert), alert.width, {});
                column->addWidget(window);
            }
            return both;
        },
        [](const nimbrel::testing::GalleryLook& look, QWidget* built, const QImage& picture) {
            auto* destructive = built->findChildren<AlertCard*>()[0]->buttons()[0];
            const QImage face = destructive->grab().toImage();
            const QColor red = status_colors::red(look.dark);
            bool drawsRed = false;
            for (int y = 0; y < face.height() && !drawsRed; ++y)
                for (int x = 0; x < face.width() && !drawsRed; ++x) {
                    const QColor c = face.pixelColor(x, y);
                    drawsRed = std::abs(c.red() - red.red()) < 40 && std::abs(c.green() - red.green()) < 40
                               && std::abs(c.blue() - red.blue()) < 40;
                }
            EXPECT_TRUE(drawsRed) << look.suffix().toStdString();
            EXPECT_FALSE(picture.isNull());
            auto* warning = built->findChildren<AlertCard*>()[1]->findChildren<TextLabel*>().last();
            EXPECT_TRUE(warning->isVisible());
            EXPECT_EQ(warning->text(), u"Couldn't use that folder");
        });
}

TEST(AlertCard, AWindowOfItsOwnCarriesTheTitleAndClosesOnTheAnswer)
{
    nimbrel::testing::ThemeFixture fixture;
    int answered = 0;
    QPointer<QWidget> window = presentAlertWindow(
        fixture.theme, {.title = u"You're up to date"_s,
                        .message = u"Nimbrel 1.0 is the newest version."_s,
                        .buttons = {{u"OK"_s, Role::cancel, [&] { ++answered; }}}});
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->windowTitle(), u"You're up to date");
    auto* card = window->findChild<AlertCard*>();
    ASSERT_TRUE(card);
    QTest::keyClick(card, Qt::Key_Escape);
    EXPECT_EQ(answered, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}
