// The link back after the network returns: the real transport with its real
// discovery on one host, the stand-in phone on another, joined by a veth pair
// in network namespaces of this program's own. Each round takes the phone's
// interface down for 30 s, then up, and times from the moment it is up to
// the transport reporting the phone reachable again: rounds with the phone
// silent, and with it announcing itself as a phone does when its network
// returns. The target is absolute: every round within 2 s.

#include "network/DiscoveryFinder.h"
#include "network/KDEConnectTransport.h"
#include "network/UDPDiscovery.h"

#include "base/Settings.h"
#include "protocol/CertificatePinStore.h"
#include "protocol/DeviceIdentityStore.h"
#include "support/FakeServiceDiscovery.h"
#include "support/MemoryKeyStore.h"
#include "support/NetworkNamespace.h"
#include "support/Report.h"
#include "support/StandInPhone.h"
#include "support/TempFolder.h"
#include "support/UdpPeer.h"
#include "support/Waiting.h"

#include <QCoreApplication>

#include <algorithm>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

using namespace nimbrel;
using namespace nimbrel::testing;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

constexpr int rounds = 5;
constexpr auto cut = 30s;
constexpr auto settleTime = 10s;
constexpr double target = 2.0; // seconds, each round
using SteadyClock = std::chrono::steady_clock;

const LocalIdentity computer {u"fedcba9876543210fedcba9876543210"_s, u"Bench computer"_s};

double secondsSince(SteadyClock::time_point start)
{
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// The phone's side: answers every dial, keeping the newest link open.
class AnsweringPhone {
public:
    explicit AnsweringPhone(StandInPhone& phone)
        : thread_([this, &phone] {
            std::unique_ptr<PhoneConnection> held;
            while (!ending_) {
                if (std::optional<StandInPhone::Answered> answered = phone.answerDial(500ms))
                    held = std::move(answered->connection);
            }
        })
    {
    }
    ~AnsweringPhone()
    {
        ending_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> ending_ = false;
    std::thread thread_;
};

bool linkState(const TwoHosts& hosts, const char* state)
{
    return hosts.phone.ip({u"link"_s, u"set"_s, hosts.phoneInterface, QString::fromLatin1(state)});
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!NetworkNamespace::available()) {
        std::printf("link back: not measured (needs root and iproute2 for network namespaces of its own)\n");
        return 0;
    }
    TwoHosts hosts;
    if (!hosts.valid()) {
        std::fprintf(stderr, "the network namespaces could not be made\n");
        return 1;
    }
    const NetworkNamespace::Scope inside = hosts.computer.enter();
    StandInPhone phone;
    quint16 phonePort = 0;
    {
        const NetworkNamespace::Scope there = hosts.phone.enter();
        phonePort = phone.listen(hosts.phoneAddress.toString(), 1716);
    }
    if (phonePort == 0)
        return 1;

    TempFolder folder;
    Settings settings(folder.file(u"Nimbrel.conf"_s));
    MemoryKeyStore keys;
    DeviceIdentityStore identities(keys, folder.file(u"pairing-certificate.der"_s), u"Nimbrel Pairing Key (bench)"_s);
    CertificatePinStore(settings).pin(phone.certificate().der, phone.deviceId());
    PairedDeviceStore(settings).save(phone.deviceId(), u"Stand-in phone"_s);
    SystemClock clock;
    FakeServiceDiscovery services;
    PhoneDiscovery discovery(computer, clock, services, [] { return readDiscoveryNetwork(false); });
    DiscoveryFinder finder(discovery);
    auto transport = std::make_unique<KDEConnectTransport>(TransportServices {
        computer, clock, settings, identities, finder, AppFolders {folder.file(u"data"_s), folder.file(u"cache"_s)}});
    bool reachable = false;
    QObject::connect(transport.get(), &DeviceTransport::eventOccurred, transport.get(), [&](const DeviceEvent& event) {
        if (const auto* change = std::get_if<device_event::ReachabilityChanged>(&event))
            reachable = change->reachable;
    });
    const auto announce = [&] {
        const NetworkNamespace::Scope there = hosts.phone.enter();
        const UdpPeer announcer(0, hosts.phoneAddress);
        announcer.sendTo(hosts.subnetBroadcast, UDPDiscovery::standardPort, phone.identityDatagram(phonePort));
    };

    bool working = true;
    bool held = true;
    {
        const AnsweringPhone answering(phone);
        finish(transport->send(device_command::RestorePairing {}));
        announce();
        if (!spinUntil([&] { return reachable; }, 30s)) {
            std::fprintf(stderr, "the first link did not come up\n");
            return 1;
        }
        for (const bool announcing : {false, true}) {
            std::vector<double> times;
            for (int round = 0; round < rounds && working; ++round) {
                // The refreshes that follow a link (spaced sends over some
                // seconds) go out first: a cut under unanswered data is left
                // to retransmission, not to keepalive, and goes unnoticed.
                spinUntil([] { return false; }, settleTime);
                working &= linkState(hosts, "down");
                // Noticed or not, the cut lasts its whole length.
                spinUntil([] { return false; }, cut);
                const bool lossNoticed = !reachable;
                working &= linkState(hosts, "up");
                const SteadyClock::time_point up = SteadyClock::now();
                if (announcing)
                    announce();
                working &= lossNoticed && spinUntil([&] { return reachable; }, 60s);
                times.push_back(secondsSince(up));
                std::printf("  %s round %d: %.2f s%s\n", announcing ? "announcing" : "silent", round + 1,
                            times.back(), lossNoticed ? "" : " (the loss went unnoticed)");
                std::fflush(stdout);
            }
            const double worst = times.empty() ? 0 : *std::max_element(times.begin(), times.end());
            const bool within = working && worst <= target;
            std::printf("%-40s median %5.2f s  worst %5.2f s  target each <= %.1f s  %s\n",
                        announcing ? "link back, phone announcing" : "link back, phone silent",
                        bench::median(times), worst, target, within ? "ok" : "MISS");
            std::fflush(stdout);
            held &= within;
        }
    }
    transport.reset(); // before the discovery it uses
    if (!working)
        std::fprintf(stderr, "a round could not be run\n");
    return working && held ? 0 : 1;
}
