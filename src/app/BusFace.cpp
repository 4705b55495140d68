/*
 * Puts the program's interfaces on one bus object and passes their calls to the program set by
 * serve().
 */
#include "app/BusFace.h"

#include "app/ApplicationAdaptor.h"
#include "app/NimbrelApp.h"
#include "app/PhoneActionsAdaptor.h"
#include "app/SendToPhoneService.h"

namespace nimbrel {

// program_ is still null here. The lambdas capture this and read the pointer when called, so they
// can be made before serve() but not run before it.
BusFace::BusFace(QDBusConnection bus, Clock& clock, QObject* parent)
    : QObject(parent)
    , actions_([this] { return &program_->hub(); }, clock, *this)
{
    new PhoneActionsAdaptor(this, actions_, bus);
    new SendToPhoneService(this, bus, clock, [this] { return &program_->hub(); });
    new ApplicationAdaptor(this, bus, ApplicationAdaptor::Handlers {
        .activate = [this] { program_->shell().raiseMainWindow(); },
        .open = [this](const IncomingArguments& handed) { program_->open(handed); },
        .action = [this](const QString& name, const QVariantList& parameters) {
            return program_->activateAction(name, parameters);
        },
    });
}

} // namespace nimbrel
