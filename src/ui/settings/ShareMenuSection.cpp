/*
 * Builds the settings section that tells whether the program's desktop entry is installed, by
 * looking for its file in the applications folders. The answer lives in a shared observable: the
 * row's subtitle reads it, and a handler for the application's state refreshes it.
 */
#include "ui/settings/ShareMenuSection.h"

#include "base/Observation.h"
#include "ui/kit/TextLabel.h"
#include "ui/settings/SettingsRows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>

namespace nimbrel {

using namespace layout;

bool shareCommandInstalled(const QStringList& applicationFolders)
{
    for (const QString& folder : applicationFolders) {
        // A missing folder or a directory of that name counts as not found, and the first match
        // ends the search.
        if (QFileInfo(QDir(folder).filePath(QStringLiteral("com.tolvane.Quaylet.desktop"))).isFile())
            return true;
    }
    return false;
}

layout::Item shareMenuSection()
{
    auto tr = [](const char* text) { return QCoreApplication::translate("ShareMenuSection", text); };
    auto check = [] { return shareCommandInstalled(QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)); };
    // Shared, because the subtitle and the state handler both use it after this function has
    // returned.
    auto installed = std::make_shared<Observable<bool>>(check());
    Item section = settings_rows::section(
        tr("Open With"),
        tr("Send links, text and text files to your phone from a file manager's Open With menu, or with the quaylet "
           "command."),
        {settings_rows::row(tr("Send to Phone"), std::function<QString()>([installed, tr] {
                                return installed->get() ? tr("Offered in Open With") : tr("Off - not installed");
                            }),
                            settings_rows::fixed(false), gap(0))});
    // The handler is connected with the shown widget as its context, so it is disconnected when
    // that widget is destroyed.
    return holder(std::move(section)).modify([installed, check](QWidget* shown) {
        // Installed or removed meanwhile: read again when the user comes back.
        QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, shown,
                         [installed, check](Qt::ApplicationState state) {
                             if (state == Qt::ApplicationActive)
                                 installed->set(check());
                         });
    });
}

} // namespace nimbrel
