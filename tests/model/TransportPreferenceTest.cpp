/*
 * Checks that the demo phone is chosen only by the exact stored text "demo", and that the
 * preference converts to and from its stored form.
 */
#include "model/TransportPreference.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;

TEST(TransportPreference, OnlyExactlyDemoSelectsTheDemoPhone)
{
    nimbrel::testing::TempFolder folder;
    Settings settings(folder.file(u"a.conf"_s));
    // With nothing stored yet, the demo phone must not be chosen.
    EXPECT_FALSE(prefersDemoTransport(settings));
    const std::pair<const char*, bool> cases[] = {
        {"demo", true}, {"Demo", false}, {"kde", false}, {"nbp", false}, {"auto", false}, {"", false},
    };
    for (const auto& [stored, demo] : cases) {
        settings.setText(transportPreferenceKey, QString::fromUtf8(stored));
        EXPECT_EQ(prefersDemoTransport(settings), demo) << stored;
    }
    // The stored word is "auto", not the enumerator's name `automatic`.
    EXPECT_EQ(fromRawText<TransportPreference>(u"auto"), TransportPreference::automatic);
    EXPECT_EQ(rawText(TransportPreference::automatic), u"auto"_s);
    EXPECT_FALSE(fromRawText<TransportPreference>(u"KDE"));
}
