/*
 * Runs the chosen transport on its own thread and takes it down there again. The demo transport is
 * complete from the start, while the deferred one is a front that openNetwork later connects to
 * the real phone.
 */
#include "app/PhoneLine.h"

#include "app/NetworkModule.h"
#include "model/TransportPreference.h"
#include "transport/DeferredTransport.h"
#include "transport/DemoTransport.h"
#include "transport/NetworkPhone.h"

namespace nimbrel {

PhoneLine::PhoneLine(Clock& clock, Settings& settings, AppFolders folders)
    : clock_(clock)
    , settings_(settings)
    , folders_(std::move(folders))
    , isDemo_(prefersDemoTransport(settings))
{
    thread_.setObjectName(QStringLiteral("transport"));
    if (isDemo_)
        transport_ = std::make_unique<DemoTransport>(clock, demoResponseDelay, folders_.cache);
    else
        transport_ = std::make_unique<DeferredTransport>();
    // Moved before the thread starts, from the thread that made it, as Qt demands: an object can
    // only be pushed away by its own thread.
    transport_->moveToThread(&thread_);
    thread_.start();
}

PhoneLine::~PhoneLine()
{
    // Everything that lives on the thread is destroyed there, then the thread ends.
    QMetaObject::invokeMethod(
        transport_.get(),
        [this] {
            // The front goes first, since it may hold a pointer to the transport inside real_. The
            // blocking call needs the thread's event loop still running, and would deadlock if
            // this destructor ran on that thread.
            transport_.reset();
            real_.reset();
        },
        Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

DemoFolder* PhoneLine::demoFolder() const
{
    // The cast holds because isDemo_ is set once, before the constructor picks the transport's
    // type by it.
    return isDemo_ ? &static_cast<DemoTransport&>(*transport_).demoFolder() : nullptr;
}

void PhoneLine::openNetwork()
{
    if (isDemo_ || opened_)
        return;
    // Set before the module is tried, so a failed load is not repeated by a later call.
    opened_ = true;
    if (const auto make = networkModuleEntry<MakeNetworkPhone>(makeNetworkPhoneEntry))
        real_.reset(make(clock_, settings_, folders_, thread_));
    auto* deferred = static_cast<DeferredTransport*>(transport_.get());
    DeviceTransport* made = real_ ? &real_->transport() : nullptr;
    // Queued to the transport's thread, where the front lives. Without a real phone it is still
    // called, with null.
    QMetaObject::invokeMethod(deferred, [deferred, made] { deferred->attach(made); });
}

} // namespace nimbrel
