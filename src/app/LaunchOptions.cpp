/*
 * Reads the arguments in one pass into flags and operands, keeping the operands in their order.
 */
#include "app/LaunchOptions.h"

#include "app/CommandLine.h"

namespace nimbrel {

LaunchOptions parseLaunchOptions(const QStringList& arguments)
{
    LaunchOptions options;
    bool onlyOperands = false;
    for (const QString& argument : arguments) {
        // Only the first -- is the divider: in "--replace -- --send-to-phone" replace is set and
        // --send-to-phone lands in rest. Before the divider, an unknown argument with two dashes
        // is dropped.
        if (!onlyOperands && argument == u"--")
            onlyOperands = true;
        else if (!onlyOperands && argument == u"--replace")
            options.replace = true;
        else if (!onlyOperands && argument == u"--gapplication-service")
            options.byTheBus = true;
        else if (!onlyOperands && argument == u"--send-to-phone")
            options.sendToPhone = true;
        else if (!onlyOperands && argument == renderHome)
            options.withoutTray = true;
        else if (onlyOperands || !argument.startsWith(u"--"))
            options.rest.append(argument);
    }
    return options;
}

} // namespace nimbrel
