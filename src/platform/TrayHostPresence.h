#pragma once

#include "base/Observation.h"

#include <QObject>

namespace nimbrel {

// Whether the desktop has a tray to hold the program's icon. Read in a
// binding it follows hosts as they come and go; `changed` says the same.
class TrayHostPresence : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool hasTrayHost() const { return present_.get(); }

Q_SIGNALS:
    void changed(bool present);

protected:
    void setPresent(bool present)
    {
        if (present == present_.peek())
            return;
        present_.set(present);
        Q_EMIT changed(present);
    }

private:
    Observable<bool> present_ {false};
};

} // namespace nimbrel
