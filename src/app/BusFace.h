#pragma once

#include "app/PhoneActions.h"

#include <QDBusConnection>
#include <QObject>

namespace nimbrel {

class NimbrelApp;

// The program's object on the session bus, with its three interfaces. It is
// made before the program and goes on the bus before the name is claimed, so
// a call sent the moment the name is owned finds it. Calls reach it as events
// on the main thread, which run only once the event loop turns: by then it
// serves the program.
class BusFace : public QObject {
public:
    BusFace(QDBusConnection bus, Clock& clock, QObject* parent = nullptr);

    // Set before the event loop runs.
    void serve(NimbrelApp& program) { program_ = &program; }

private:
    NimbrelApp* program_ = nullptr;
    PhoneActions actions_;
};

} // namespace nimbrel
