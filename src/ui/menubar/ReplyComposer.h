#pragma once

#include "base/Observation.h"
#include "ui/kit/Layout.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace nimbrel {

class TextField;
class IconButton;

// A row's inline reply, kept apart from the row's widget: the list may drop
// the widget while a send is on its way, and the answer still lands here.
struct ReplyMemory {
    Observable<QString> draft;
    Observable<bool> replying {false};
    Observable<bool> sendFailed {false};
    Observable<bool> sending {false};
};

// Sends the draft once: a second Return while the first is on its way does
// nothing. `send` answers whether the phone side took it. On success the area
// closes, and the draft is cleared only if it still holds what was sent, so
// text typed meanwhile stays; on failure the text stays and the line shows.
QCoro::Task<> sendReplyOnce(std::shared_ptr<ReplyMemory> memory, std::function<QCoro::Task<bool>(QString)> send);

struct ComposerParts {
    TextField* field = nullptr;
    IconButton* send = nullptr;
};

// The one-line reply field and its round send button. Return and the button
// both run `onSend`; the button is enabled only while `canSend` holds and no
// send is on its way. Typing clears the failure line.
layout::Item replyComposer(ReplyMemory& memory, std::function<bool()> canSend, std::function<void()> onSend,
                           ComposerParts& parts);

// The orange line of a failed reply, shown while it stands.
layout::Item replyFailureLine(Theme& theme, ReplyMemory& memory, const QString& text);

} // namespace nimbrel
