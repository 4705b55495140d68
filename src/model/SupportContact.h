#pragma once

#include "model/DesktopNotificationAuthorization.h"
#include "model/LinkState.h"

#include <QString>
#include <QUrl>

#include <optional>

// What the support and bug-report prompt needs: the diagnostics block appended
// to a message, the mail link, and the notice that the message was copied.
namespace nimbrel::SupportContact {

struct Diagnostics {
    QString appVersion;
    QString build;
    QString edition;      // how this copy was distributed
    QString osVersion;
    QString architecture; // the processor architecture the program was built for
    DesktopNotificationAuthorization notifications = DesktopNotificationAuthorization::unavailable;
    LinkState phoneLink = LinkState::offline;
    bool paired = false;

    friend bool operator==(const Diagnostics&, const Diagnostics&) = default;

    // This program's version, build, edition, system and architecture, with
    // the hub's facts as given (pass the defaults when the hub is unreachable).
    static Diagnostics ofThisBuild(DesktopNotificationAuthorization notifications, LinkState phoneLink, bool paired);

    // Six lines, without a newline at the end.
    QString text() const;
};

QString address();

// "mailto:" the support address with the subject and body percent-encoded;
// nothing when the result is no valid address.
std::optional<QUrl> mailtoURL(const QString& subject, const QString& body);

QString copiedNotice(bool isReport, const std::optional<QString>& mailAppName);

} // namespace nimbrel::SupportContact
