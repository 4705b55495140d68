#pragma once

#include <QString>

// The fixed guidance shown where a system permission stands in the way of
// pairing, banners or discovery. Menu names keep their spaces unbroken, and
// the last word of each sentence stays on the line before it.
namespace nimbrel::pairing_guidance {

QString notificationsSettingsPath(); // System Settings ▸ Notifications ▸ Nimbrel
QString localNetworkSettingsPath();  // System Settings ▸ Privacy & Security ▸ Local Network

QString notificationsTurnOnHint();
QString notificationPromptHint();
QString localNetworkTurnOnHint();
// Newer systems have a Desktop tick box in place of the banner style menu.
QString notificationBannerStyleHint(bool macOS26OrLater);

} // namespace nimbrel::pairing_guidance
