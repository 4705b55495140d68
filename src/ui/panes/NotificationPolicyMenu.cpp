/*
 * Gives a notification policy its word, symbol name and title, and builds the popup menu in which
 * one app's policy is picked. NotificationRow's policy button uses the same word, symbol and title
 * functions, so the button and the menu read alike. Nothing here stores a policy: a pick leaves
 * through `choose` alone.
 */
#include "ui/panes/NotificationPolicyMenu.h"

#include "ui/kit/PlainText.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/Theme.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>

namespace nimbrel {

namespace {
QString tr(const char* text)
{
    return QCoreApplication::translate("NotificationPolicyMenu", text);
}
} // namespace

QString notificationPolicyWord(NotificationAppPolicy policy)
{
    switch (policy) {
    case NotificationAppPolicy::show: return tr("Show");
    case NotificationAppPolicy::hideContent: return tr("Hide content");
    // `off` leaves the switch and shares the last return, which also covers a value outside the
    // enumerators.
    case NotificationAppPolicy::off: break;
    }
    return tr("Off");
}

QString notificationPolicySymbol(NotificationAppPolicy policy)
{
    switch (policy) {
    case NotificationAppPolicy::show: return QStringLiteral("bell");
    case NotificationAppPolicy::hideContent: return QStringLiteral("lock");
    case NotificationAppPolicy::off: break;
    }
    return QStringLiteral("bell.slash");
}

QString notificationPolicyTitle(const QString& appName)
{
    return tr("Notifications from %1").arg(appName);
}

QMenu* makeNotificationPolicyMenu(Theme& theme, QWidget* parent, const QString& appName, NotificationAppPolicy current,
                                  std::function<void(NotificationAppPolicy)> choose)
{
    auto* menu = new QMenu(parent);
    // The menu deletes itself once closed, so whoever keeps it needs a guarded pointer.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setAccessibleName(notificationPolicyTitle(appName));
    QAction* title = menu->addAction(withLiteralAmpersands(notificationPolicyTitle(appName)));
    title->setEnabled(false);
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    const QColor ink = theme.palette().primaryText();
    const qreal ratio = parent->devicePixelRatioF();
    for (NotificationAppPolicy policy : allNotificationAppPolicies) {
        QAction* item = menu->addAction(QIcon(symbols::pixmap(notificationPolicySymbol(policy), ink, 12, ratio)),
                                        notificationPolicyWord(policy));
        item->setCheckable(true);
        item->setChecked(policy == current);
        item->setActionGroup(group);
        // `triggered` comes from a user's pick, not from setChecked, so checking the current
        // policy above calls nothing.
        QObject::connect(item, &QAction::triggered, menu, [choose, policy] { choose(policy); });
    }
    return menu;
}

} // namespace nimbrel
