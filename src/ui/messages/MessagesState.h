#pragma once

#include "base/Clock.h"
#include "base/Observation.h"
#include "model/DeviceCommand.h"
#include "model/MessageThread.h"
#include "ui/common/PaneContext.h"

#include <QPointer>
#include <QHash>
#include <QSet>

#include <memory>
#include <optional>

namespace nimbrel {

class ConnectionService;
struct HubState;

// The last conversation deleted from a row's menu, for its undo toast.
struct HiddenUndo {
    QString id;
    QString name;
    friend bool operator==(const HiddenUndo&, const HiddenUndo&) = default;
};

// What the Messages pane holds of its own while it is on screen.
struct MessagesLocal {
    Observable<std::optional<MessageThread>> open; // the conversation on screen
    Observable<bool> selecting {false};
    Observable<QSet<QString>> selected;
    Observable<std::optional<HiddenUndo>> recentlyHidden;
    Observable<std::optional<QList<QString>>> recentlyDeletedBulk;
    Observable<std::optional<QString>> focusedRow;
    // The row that takes the keyboard as the list shows again.
    std::optional<QString> keyboardBackTo;
    // The phone's threads narrowed by the search, made once for each change of either.
    Observable<QList<MessageThread>> shown;
    // Of each thread in the hub's list; every rebuild notifies, so a row that read a stale one reads again.
    Observable<QHash<QString, qsizetype>> positions;
    ClockTimerHandle hiddenWait;
    ClockTimerHandle bulkWait;
};

// The pane's handle on everything it reads and acts through.
struct Messages {
    const PaneContext& context;
    ConnectionService& hub;
    const HubState& state;
    MessagesPlace& place;
    std::shared_ptr<MessagesLocal> local;
    QObject* owner; // timers and tasks end with it

    QString displayName(const MessageThread& thread) const;
    // The phone's threads narrowed by the search.
    QList<MessageThread> filtered() const;
    std::optional<MessageThread> thread(const QString& id) const;
    double textScale() const;
    // Through the live transport; nothing waits for its answer.
    void command(DeviceCommand command) const;
};

} // namespace nimbrel
