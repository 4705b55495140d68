#pragma once

#include <QString>

#include <functional>

namespace nimbrel {

// A conversation that the Messages section offers to mark read or unread
// from the window's menu. Two are the same offer when they name the same
// thread in the same state.
struct ConversationReadToggle {
    bool isUnread = false;
    std::function<void()> toggle;
    QString threadId;

    friend bool operator==(const ConversationReadToggle& a, const ConversationReadToggle& b)
    {
        return a.isUnread == b.isUnread && a.threadId == b.threadId;
    }
};

} // namespace nimbrel
