/*
 * Produces the texts of a support message: the diagnostics block, a mail link and the notice shown
 * after copying. The version and system facts are gathered here, while the hub's facts come from
 * the caller and are put into words by the two enum helpers. The mail link encodes the body just
 * as given, so diagnostics meant for the mail must already be in it. The link and the notice take
 * their address from the same function and so agree.
 */
#include "model/SupportContact.h"

#include "model/ProductAddresses.h"

#include <QCoreApplication>
#include <QStringList>
#include <QSysInfo>

namespace nimbrel::SupportContact {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("SupportContact", text);
}

QString permissionText(DesktopNotificationAuthorization authorization)
{
    // Without a default label the compiler can warn when a new enumerator lacks a case. A value
    // that matches none still gets an answer after the switch.
    switch (authorization) {
    case DesktopNotificationAuthorization::notDetermined: return tr("not asked yet");
    case DesktopNotificationAuthorization::authorized: return tr("granted");
    case DesktopNotificationAuthorization::denied: return tr("not granted");
    case DesktopNotificationAuthorization::asking: return tr("asked, no answer yet");
    case DesktopNotificationAuthorization::noStyle: return tr("granted, banners set not to show");
    case DesktopNotificationAuthorization::unavailable: break;
    }
    return tr("unknown");
}

QString linkText(LinkState state)
{
    switch (state) {
    case LinkState::connected: return tr("connected");
    case LinkState::reconnecting: return tr("reconnecting");
    case LinkState::offline: break;
    }
    return tr("offline");
}

// An empty build setting counts as none, so the diagnostics still show a version and a build
// number.
QString orDefault(const char* value, const char* fallback)
{
    const QString text = QString::fromUtf8(value);
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

// The URL query set less "&", "=", "+", "?" and "#", so that each stays inside
// its field; letters, digits and "-._~" are never encoded.
QByteArray percentEncoded(const QString& text)
{
    // The encoding works on UTF-8 bytes: "é" becomes "%C3%A9" and a line feed "%0A". An "&" left
    // as it is would end the subject and begin another field, so it becomes "%26".
    return text.toUtf8().toPercentEncoding("!$'()*,/:;@");
}

} // namespace

Diagnostics Diagnostics::ofThisBuild(DesktopNotificationAuthorization notifications, LinkState phoneLink, bool paired)
{
    return {
        .appVersion = orDefault(NIMBREL_VERSION, "0.0"),
        .build = orDefault(NIMBREL_BUILD_NUMBER, "1"),
        .edition = tr("Direct download"),
        .osVersion = QSysInfo::prettyProductName() + QStringLiteral(", kernel ") + QSysInfo::kernelVersion(),
        .architecture = QSysInfo::buildCpuArchitecture(),
        .notifications = notifications,
        .phoneLink = phoneLink,
        .paired = paired,
    };
}

QString Diagnostics::text() const
{
    // A line with several values fills them in with one arg call, which replaces the markers in a
    // single pass. Chained calls could take a "%2" inside a value for a marker.
    return QStringList {
        tr("--- Diagnostics (please keep this) ---"),
        tr("Nimbrel %1 (build %2), %3").arg(appVersion, build, edition),
        tr("System: %1 (%2)").arg(osVersion, architecture),
        tr("Notifications: %1").arg(permissionText(notifications)),
        tr("Phone paired: %1").arg(paired ? tr("yes") : tr("no")),
        tr("Phone link: %1").arg(linkText(phoneLink)),
    }.join(u'\n');
}

QString address()
{
    return product::supportMailAddress();
}

std::optional<QUrl> mailtoURL(const QString& subject, const QString& body)
{
    const QByteArray link = "mailto:" + address().toUtf8() + "?subject=" + percentEncoded(subject) + "&body="
        + percentEncoded(body);
    // The link is already encoded, so it is parsed in that form. Strict mode refuses a malformed
    // address instead of mending it.
    const QUrl url = QUrl::fromEncoded(link, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

QString copiedNotice(bool isReport, const std::optional<QString>& mailAppName)
{
    const QString first = isReport ? tr("Nimbrel copied your report, with this computer's details.")
                                   : tr("Nimbrel copied your message, with this computer's details.");
    // The second way is offered only when a mail app's name is given.
    const QString second = mailAppName
        ? tr("Paste it into an email to %1, or open it as a ready email in %2.").arg(address(), *mailAppName)
        : tr("Paste it into an email to %1.").arg(address());
    return first + QStringLiteral("  ") + second;
}

} // namespace nimbrel::SupportContact
