/*
 * Turns a second launch into one D-Bus call to the running instance, waits up to ten seconds for
 * its reply and makes that the exit status. sendToPhone decides first; otherwise URLs and files go
 * to Open together, and an empty launch calls Activate.
 */
#include "app/HandOver.h"

#include "model/BusNames.h"

#include <QDBusMessage>
#include <QDir>
#include <QUrl>

#include <cstdio>

namespace nimbrel {

int handOverToRunningInstance(QDBusConnection bus, const LaunchOptions& options, const QString& workingFolder)
{
    const IncomingArguments handed = sortIncomingArguments(options.rest, workingFolder);
    QDBusMessage call;
    if (options.sendToPhone) {
        QStringList files;
        // SendToPhone is given plain paths, so only the files are passed on here, not the URLs.
        for (const QUrl& file : handed.files)
            files.append(file.toLocalFile());
        call = QDBusMessage::createMethodCall(bus_names::service, bus_names::path, bus_names::servicesInterface,
                                              QStringLiteral("SendToPhone"))
            << files << QString();
    } else if (!handed.isEmpty()) {
        QStringList uris = handed.urls;
        for (const QUrl& file : handed.files)
            uris.append(file.toString(QUrl::FullyEncoded));
        call = QDBusMessage::createMethodCall(bus_names::service, bus_names::path, bus_names::applicationInterface,
                                              QStringLiteral("Open"))
            << uris << QVariantMap();
    } else {
        call = QDBusMessage::createMethodCall(bus_names::service, bus_names::path, bus_names::applicationInterface,
                                              QStringLiteral("Activate"))
            << QVariantMap();
    }
    // This process does nothing else, so it may wait for the answer.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 10000);
    // A timeout also comes back as an error message, so it ends in 1 too.
    if (reply.type() == QDBusMessage::ErrorMessage) {
        std::fprintf(stderr, "nimbrel: %s\n", qUtf8Printable(reply.errorMessage()));
        return 1;
    }
    return 0;
}

} // namespace nimbrel
