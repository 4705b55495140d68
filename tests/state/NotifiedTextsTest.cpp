#include "state/NotifiedTexts.h"

#include "StateFixture.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace nimbrel::testing;

namespace {

NotificationBody withTexts(std::optional<QString> title, std::optional<QString> ticker, std::optional<QString> text)
{
    NotificationBody body;
    body.id = QStringLiteral("n");
    body.title = std::move(title);
    body.ticker = std::move(ticker);
    body.text = std::move(text);
    return body;
}

} // namespace

TEST(NotifiedTexts, CandidatesAreTheTextItsMessagePartAndTheTickerWithoutItsTitle)
{
    EXPECT_EQ(NotifiedTexts::candidates(withTexts(QStringLiteral("Team"), QStringLiteral("Team: Ana: on my way"),
                                                  QStringLiteral("Ana: on my way"))),
              (QStringList {QStringLiteral("Ana: on my way"), QStringLiteral("on my way"),
                            QStringLiteral("Ana: on my way")}));
    // Blank parts are left out; a ticker that does not begin with the title adds nothing.
    EXPECT_EQ(NotifiedTexts::candidates(withTexts(QStringLiteral("Sam"), QStringLiteral("Other: hi"),
                                                  QStringLiteral("Sam: \n"))),
              QStringList {QStringLiteral("Sam: \n")});
    EXPECT_TRUE(NotifiedTexts::candidates(withTexts(std::nullopt, std::nullopt, QStringLiteral(" "))).isEmpty());
}

TEST(NotifiedTexts, ATextCountsForTwoMinutesComparedTrimmedAndByItsFirstTwoHundredCharacters)
{
    NotifiedTexts texts;
    const QString longText = QString(200, u'x');
    texts.record(withTexts(std::nullopt, std::nullopt, QStringLiteral("  see you there\n")), startOfTest);
    texts.record(withTexts(std::nullopt, std::nullopt, longText + u'y'), startOfTest);

    EXPECT_TRUE(texts.contains(u"see you there", startOfTest.addSecs(120)));
    EXPECT_FALSE(texts.contains(u"see you there", startOfTest.addSecs(121)));
    EXPECT_FALSE(texts.contains(u"see you", startOfTest));
    EXPECT_TRUE(texts.contains(longText + u'z', startOfTest));

    // Recording later forgets what is older than the window.
    texts.record(withTexts(std::nullopt, std::nullopt, QStringLiteral("later")), startOfTest.addSecs(121));
    EXPECT_EQ(texts.size(), 1);
}

TEST(NotifiedTexts, KeepsOnlyTheNewestHundred)
{
    NotifiedTexts texts;
    for (int i = 0; i < 101; ++i)
        texts.record(withTexts(std::nullopt, std::nullopt, QString::number(i)), startOfTest);
    EXPECT_EQ(texts.size(), 100);
    EXPECT_FALSE(texts.contains(u"0", startOfTest));
    EXPECT_TRUE(texts.contains(u"100", startOfTest));
}
