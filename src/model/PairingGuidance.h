#pragma once

#include <QString>

// The fixed guidance shown where something on this computer stands in the
// way of pairing, banners or discovery: what to do on this desktop. The last
// word of each sentence stays on the line before it.
namespace nimbrel::pairing_guidance {

// The discovery card's explanation when a firewall refuses our packets.
QString localNetworkBlocked();

QString notificationsTurnOnHint();
// The desktop asks nothing on our behalf; kept for a notification server that does.
QString notificationPromptHint();
QString notificationBannerStyleHint();

} // namespace nimbrel::pairing_guidance
