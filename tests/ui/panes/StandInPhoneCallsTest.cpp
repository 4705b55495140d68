// The Calls pane over the stand-in phone: the ringing call's mute arrives as
// the phone's packet.
#include "StandInPaneFixture.h"
#include "ui/kit/ConsoleBlocks.h"
#include "ui/kit/IconButton.h"
#include "ui/panes/CallsPane.h"
#include "support/ActiveWindow.h"

#include <QTest>

using namespace nimbrel;
using namespace nimbrel::testing;
using namespace Qt::StringLiterals;

namespace {

class StandInCalls : public StandInPaneFixture {
protected:
    std::unique_ptr<QWidget> pane;

    void SetUp() override
    {
        // The base is set up first, because pairSending dereferences the transport straight away.
        TransportFixture::SetUp();
        pairSending({phonePacket(u"kdeconnect.telephony"_s, {{u"event"_s, u"ringing"_s},
                                                              {u"phoneNumber"_s, u"+15550100"_s},
                                                              {u"contactName"_s, u"Mum"_s}})},
                    [](const StandInHub& hub) { return hub.ringing(); });
        // A failed ASSERT inside pairSending returns from that method alone, so without this check
        // the pane would be built over a hub that never reached the ringing state.
        if (HasFatalFailure())
            return;
        pane.reset(makeCallsPane(context(), true));
        pane->resize(520, 640);
        ASSERT_TRUE(showActive(*pane));
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // The pane goes before the hub, since its context was built on the hub's service.
        pane.reset();
        hub.reset();
    }
};

} // namespace

TEST_F(StandInCalls, MutingTheRingingCallReachesThePhone)
{
    CallCue* cue = pane->findChild<CallCue*>();
    ASSERT_TRUE(cue && cue->muteButton()->isEnabled());
    QTest::mouseClick(cue->muteButton(), Qt::LeftButton);
    // The phone's side is read on a background thread, and an empty result means that no packet of
    // this type came in time.
    EXPECT_TRUE(phoneReads(u"kdeconnect.telephony.request_mute"_s));
}
