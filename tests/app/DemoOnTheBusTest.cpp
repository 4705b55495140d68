/*
 * Calls the paired demo phone's methods over a private session bus, as a script would, and
 * compares the answers word for word. The program runs inside the test process, and the cases
 * share one pairing, so they run in order against the same phone.
 */
#include "DemoProgram.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace nimbrel {
namespace {

TEST(DemoOnTheBus, EveryActionAnswersOnThePairedDemoPhone)
{
    nimbrel::testing::DemoProgram demo;
    ASSERT_TRUE(demo.bus.busRunning());
    ASSERT_TRUE(demo.start());
    ASSERT_TRUE(demo.pairDemoPhone());

    const QString phone = bus_names::phoneInterface;
    struct Case {
        QString method;
        QVariantList arguments;
        QVariantList answer;
    };
    const std::vector<Case> cases {
        {QStringLiteral("RingPhone"), {}, {QStringLiteral("Ringing your phone.")}},
        {QStringLiteral("SendToPhone"), {QStringLiteral("www.example.org")}, {QStringLiteral("Sent to your phone.")}},
        {QStringLiteral("CopyToPhoneClipboard"), {QStringLiteral("hello")},
         {QStringLiteral("Copied to your phone's clipboard.")}},
        {QStringLiteral("SendTextMessage"), {QStringLiteral("+1 555 0100"), QStringLiteral("On my way")},
         {QStringLiteral("Message sent.")}},
        {QStringLiteral("GetPhoneBattery"), {}, {82, QStringLiteral("Your phone's battery is at 82%.")}},
    };
    for (const Case& c : cases) {
        const QDBusMessage reply = demo.call(phone, c.method, c.arguments);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << qPrintable(c.method) << qPrintable(reply.errorMessage());
        // The whole list is compared, number of values included: GetPhoneBattery has to give 82
        // and then its sentence, the others a single sentence.
        EXPECT_EQ(reply.arguments(), c.answer) << qPrintable(c.method);
    }

    // This interface takes a list of strings before the text. Just the kind of reply is checked,
    // so an error message fails the test.
    const QDBusMessage shared = demo.call(bus_names::servicesInterface, QStringLiteral("SendToPhone"),
                                          {QStringList {}, QStringLiteral(" a note ")});
    EXPECT_EQ(shared.type(), QDBusMessage::ReplyMessage);
}

} // namespace
} // namespace nimbrel
