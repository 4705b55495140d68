/*
 * Each call passes its literal through the translation context that `Guidance` supplies and
 * returns a new string. Nothing is cached, so a call made after a change of translator gets the
 * new language.
 */
#include "model/PairingGuidance.h"

#include <QCoreApplication>

namespace nimbrel::pairing_guidance {

namespace {
// Exists for its static `tr`: the free functions below have no class to take a translation context
// from.
struct Guidance {
    Q_DECLARE_TR_FUNCTIONS(PairingGuidance)
};
} // namespace

QString localNetworkBlocked()
{
    return Guidance::tr("Something on this computer, such as a firewall, is blocking Nimbrel from reaching devices on "
                        "your Wi-Fi.  Allow UDP port 1716 and TCP ports 1716 to 1764, then click Try\u00a0Again.");
}

QString notificationsTurnOnHint()
{
    return Guidance::tr("To turn them on, open your desktop's notification settings and allow Nimbrel to show "
                        "its\u00a0notifications.");
}

QString notificationPromptHint()
{
    return Guidance::tr("Your desktop is asking whether Nimbrel may show notifications: allow it there.  Missed it?  "
                        "Open your desktop's notification settings and allow Nimbrel to show its\u00a0notifications.");
}

QString notificationBannerStyleHint()
{
    return Guidance::tr("To show them, turn off Do Not Disturb in your desktop's notification settings and let "
                        "Nimbrel show\u00a0banners.");
}

} // namespace nimbrel::pairing_guidance
