#pragma once

#include "model/CallEvent.h"
#include "model/ContactDirectory.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace nimbrel {

// What a call is shown as.
struct CallerDisplay {
    QString name;
    QList<QByteArray> pictures; // best first: the call's own picture, then the contact's

    friend bool operator==(const CallerDisplay&, const CallerDisplay&) = default;
};

// The phone's name for the caller unless it only repeats the number, else the
// matching contact's name, else the call's fallback ("Unknown caller" at last).
CallerDisplay callerDisplay(const ContactDirectory& directory, const CallEvent& call);

} // namespace nimbrel
