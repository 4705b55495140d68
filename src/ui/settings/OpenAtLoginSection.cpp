/*
 * Builds the card with the open-at-login switch. The login item is the source of truth: its status
 * is copied into an observable that the switch is bound to, and copied again when the item signals
 * a change or the application becomes active.
 */
#include "ui/settings/OpenAtLoginSection.h"

#include "base/Observation.h"
#include "model/LoginItem.h"
#include "ui/kit/KitSwitch.h"
#include "ui/settings/SettingsRows.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace nimbrel {

using namespace layout;

layout::Item openAtLoginSection(LoginItem& loginItem)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("OpenAtLoginSection", text); };
    return settings_rows::section(
        tr("Startup"), std::nullopt,
        {settings_rows::row(
            tr("Open at login"),
            tr("Open Nimbrel when you log in, so messages, calls and notifications from your phone keep arriving."),
            settings_rows::fixed(false),
            widget<KitSwitch>([&loginItem, tr](Theme& theme) {
                auto* toggle = new KitSwitch(theme, tr("Open at login"));
                toggle->setToolTip(tr("Open Nimbrel automatically when you log in to this computer"));
                auto status = std::make_shared<Observable<LoginItemStatus>>(LoginItemStatus::notRegistered);
                auto refresh = [&loginItem, status] { status->set(loginItem.status()); };
                // Read before the binding below is made, so the switch starts from the real status
                // and not from the initial notRegistered.
                refresh();
                QObject::connect(&loginItem, &LoginItem::changed, toggle, refresh);
                QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, toggle,
                                 [refresh](Qt::ApplicationState state) {
                                     if (state == Qt::ApplicationActive)
                                         refresh();
                                 });
                bind(toggle, [toggle, status] { toggle->setChecked(status->get() == LoginItemStatus::enabled); });
                QObject::connect(toggle, &KitSwitch::clicked, toggle, [&loginItem, status, toggle](bool on) {
                    // The status that setEnabled returns is kept, not the position asked for.
                    status->set(loginItem.setEnabled(on));
                    // Needed when the status did not change: if turning on fails and it stays
                    // notRegistered, the binding may have nothing to react to, while the click has
                    // already moved the switch.
                    toggle->setChecked(status->peek() == LoginItemStatus::enabled);
                });
                return toggle;
            }))});
}

} // namespace nimbrel
