#pragma once

#include "model/DesktopNotificationAuthorization.h"
#include "model/PhoneNotification.h"
#include "ui/common/PaneContext.h"
#include "ui/kit/KeyedList.h"
#include "ui/panes/BannersDeniedNudge.h"
#include "ui/panes/NotificationRowMemory.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace nimbrel {

class NotificationRow;

// The Notifications section: the phone's mirrored notifications, one row
// each in the hub's order, with the notice above them while the desktop
// keeps the program's banners off; pairing or the demo while no phone is
// paired. It asks the phone for a fresh list each time it is made.
class NotificationsPane : public QWidget {
    Q_OBJECT
public:
    static inline const QString bannersEnabledKey = QStringLiteral("desktopBannersEnabled");
    static inline const QString nudgeDismissedKey = QStringLiteral("notifBannerDeniedNudgeDismissed");

    // With `authorizationOverride` the hub's permission is neither read nor asked again.
    explicit NotificationsPane(const PaneContext& context,
                               std::optional<DesktopNotificationAuthorization> authorizationOverride = std::nullopt,
                               QWidget* parent = nullptr);
    ~NotificationsPane() override;

    // Read in a binding, it follows every input.
    bool showsBannerNudge() const;
    BannersDeniedNudge* nudge() const { return nudge_; }
    KeyedList* list() const { return list_; }
    // The row of a notification, when it is built.
    NotificationRow* row(const QString& id) const;

private:
    struct Entry {
        std::shared_ptr<Observable<PhoneNotification>> notification;
        std::shared_ptr<NotificationRowMemory> memory;
        quint64 seen = 0; // the pass of `follow` that last listed it
    };
    void follow(const QList<PhoneNotification>& notifications);
    DesktopNotificationAuthorization authorization() const;
    QWidget* makeRow(const QString& id);

    PaneContext context_;
    std::optional<DesktopNotificationAuthorization> override_;
    QHash<QString, Entry> entries_; // one per listed id; a row that leaves starts afresh
    Observable<QList<QString>> ids_;
    quint64 generation_ = 0;
    QPointer<BannersDeniedNudge> nudge_;
    QPointer<KeyedList> list_;
};

} // namespace nimbrel
