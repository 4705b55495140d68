#include "model/PairingGuidance.h"

#include <QCoreApplication>
#include <QStringList>

namespace nimbrel::pairing_guidance {

namespace {

struct Guidance {
    Q_DECLARE_TR_FUNCTIONS(PairingGuidance)
};

QString menuPath(const QStringList& names)
{
    QStringList unbroken;
    for (const QString& name : names)
        unbroken.append(QString(name).replace(u' ', u'\u00a0'));
    return unbroken.join(QStringLiteral(" \u25b8 "));
}

} // namespace

QString notificationsSettingsPath()
{
    return menuPath({Guidance::tr("System Settings"), Guidance::tr("Notifications"), Guidance::tr("Nimbrel")});
}

QString localNetworkSettingsPath()
{
    return menuPath({Guidance::tr("System Settings"), Guidance::tr("Privacy & Security"), Guidance::tr("Local Network")});
}

QString notificationsTurnOnHint()
{
    return Guidance::tr("To turn them on, go to %1 and turn on Allow\u00a0notifications.")
        .arg(notificationsSettingsPath());
}

QString notificationPromptHint()
{
    return Guidance::tr("macOS is asking at the top right of your screen: click Options, then Allow.  Missed it?  "
                        "Go to %1 and turn on Allow\u00a0notifications.")
        .arg(notificationsSettingsPath());
}

QString localNetworkTurnOnHint()
{
    return Guidance::tr("To turn it on, go to %1 and turn on the switch next to Nimbrel, then click Try\u00a0Again.")
        .arg(localNetworkSettingsPath());
}

QString notificationBannerStyleHint(bool macOS26OrLater)
{
    if (macOS26OrLater)
        return Guidance::tr("To show them, go to %1 and tick\u00a0Desktop.").arg(notificationsSettingsPath());
    return Guidance::tr("To show them, go to %1 and choose Banners or Alerts, not\u00a0None.")
        .arg(notificationsSettingsPath());
}

} // namespace nimbrel::pairing_guidance
