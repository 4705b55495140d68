// Pictures of every pairing content a person can look at, in the build
// folder, in both schemes with the gradient off and on; each is checked for
// stock controls and cut-off text.
#include "PairingFixture.h"
#include "ui/kit/KitButton.h"
#include "ui/kit/KeyedList.h"

#include <QLabel>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace nimbrel::testing;
using namespace std::chrono_literals;
namespace ps = nimbrel::pairing_state;

namespace {
// One picture to take: the name becomes part of its file name, and arrange brings a freshly opened
// fixture to the content wanted.
struct Scene {
    const char* name;
    std::function<void(PairingFixture&)> arrange;
};

// Walks all the widgets below the area at any depth and reports each problem with the picture's
// name, without stopping at the first. The area itself isn't checked.
void expectKitControlsAndWholeTexts(const QWidget& area, const std::string& where)
{
    for (const QWidget* widget : area.findChildren<QWidget*>()) {
        // Only what shows in the picture counts; hidden widgets may have no proper size yet.
        if (!widget->isVisibleTo(&area))
            continue;
        if (qobject_cast<const QAbstractButton*>(widget)) {
            EXPECT_TRUE(qobject_cast<const KitButton*>(widget)) << where << ": " << widget->metaObject()->className();
        }
        // No scroll bar may show, so content that needs one at this size fails too.
        EXPECT_FALSE(qobject_cast<const QScrollBar*>(widget)) << where;
        const auto* label = qobject_cast<const TextLabel*>(widget);
        if (!label || label->text().isEmpty())
            continue;
        // Holds for each label with a text: it must be at least one line of its font high.
        EXPECT_GE(label->height(), label->fontMetrics().height()) << where << ": " << label->text().toStdString();
        // A text that wraps loses whole lines when it's too low, and one that doesn't loses its
        // end when it's too narrow. Each kind is measured the way it can fail.
        if (label->wordWrap()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << where << ": " << label->text().toStdString();
        } else {
            EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
                << where << ": " << label->text().toStdString();
        }
    }
}

} // namespace

TEST(Screenshots, EveryPairingContentInEachSchemeWithAndWithoutTheGradient)
{
    const std::vector<Scene> scenes {
        {"welcome", [](PairingFixture&) {}},
        {"searching-0s", [](PairingFixture& f) { f.setState(ps::Searching {}); }},
        {"searching-6s", [](PairingFixture& f) {
             f.setState(ps::Searching {});
             // The clock is moved by hand, so the picture shows the search at exactly 6 seconds
             // without waiting for them; turn() lets the view catch up.
             f.clock.advance(6s);
             f.turn();
         }},
        {"searching-20s", [](PairingFixture& f) {
             f.setState(ps::Searching {});
             f.clock.advance(20s);
             f.turn();
         }},
        {"found", [](PairingFixture& f) {
             f.setState(ps::Searching {{foundPhone(1), foundPhone(2, QStringLiteral("Galaxy S24")),
                                        foundPhone(3, QStringLiteral("Pixel Tablet"))}});
         }},
        {"problem", [](PairingFixture& f) { f.setState(ps::SearchFailed {DiscoveryFailure::localNetworkDenied}); }},
        {"confirming", [](PairingFixture& f) { f.setState(ps::Confirming {foundPhone(1)}); }},
        {"pairing-key", [](PairingFixture& f) { f.setState(ps::Pairing {foundPhone(1), QStringLiteral("3F9A0C7E")}); }},
        {"paired-offer", [](PairingFixture& f) { f.setState(ps::Paired {pixel()}); }},
        {"failed", [](PairingFixture& f) { f.setState(ps::Failed {PairingFailure::timedOut}); }},
        {"already-connected", [](PairingFixture& f) {
             f.apply(device_event::PairingRestored {pixel()});
             // Adds the line about a different identity to the card, so the picture shows its
             // longer form.
             f.apply(device_event::PhoneIdentityChanged {pixel().id, QStringLiteral("192.168.1.40")});
             f.turn();
         }},
    };
    // Eleven scenes in two schemes, with and without the gradient, make 44 pictures, each from a
    // fixture of its own.
    for (bool dark : {false, true}) {
        for (bool gradient : {false, true}) {
            for (const Scene& scene : scenes) {
                PairingFixture f;
                // A fixed network keeps the pictures that name it from changing with the machine
                // they're taken on.
                f.shell.interfaces = {InterfaceAddress {.interfaceName = QStringLiteral("wlan0"), .address = 0xC0A8011Fu,
                                                        .prefixLength = 24, .up = true, .running = true,
                                                        .broadcast = true, .backedByDevice = true}};
                // The accent is set before opening, so the view is drawn with this colour from the
                // start.
                f.settings.setText(appearance_keys::accentMode(), QStringLiteral("custom"));
                f.settings.setText(appearance_keys::customHex(), QStringLiteral("#0A84FF"));
                f.open(dark, gradient);
                scene.arrange(f);
                f.turn();
                // For example, the scene "found" in the dark scheme with the gradient is saved as
                // "pairing-found-dark-gradient".
                const std::string where = std::string(scene.name) + (dark ? "-dark" : "-light") + (gradient ? "-gradient" : "");
                // Saved before the checks, so there's a picture to look at when one of them fails.
                // A picture that can't be saved ends the test.
                ASSERT_TRUE(f.window->grab().toImage().save(screenshotPath(QStringLiteral("pairing-") + QString::fromStdString(where))));
                expectKitControlsAndWholeTexts(*f.view, where);
            }
        }
    }
}
