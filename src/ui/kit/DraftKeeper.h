#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace nimbrel {

// The rule between a text field and its owner's model. The model's value
// replaces what the field shows only when it changed since the binding last
// ran: a binding that runs again with the same value (a row bound again, or
// one of its other inputs changing) leaves the user's typing and the caret
// alone, and the user's own edit echoed back changes nothing. While an input method composes nothing is replaced; a value
// that came meanwhile is shown when the composition ends without an edit,
// and dropped when the user's commit edits the text after it.
class DraftKeeper {
public:
    // The value the owner's binding gives now. Returns it when the field should show it.
    std::optional<QString> offered(const QString& value, const QString& shown, bool composing);
    // The user changed the text; tells the owner.
    void edited(const QString& value);
    // A composition ended: the value that waited for it, when the field should show it.
    std::optional<QString> compositionEnded(const QString& shown);

    void setReport(std::function<void(const QString&)> report) { report_ = std::move(report); }

private:
    QString lastOffered_;
    std::optional<QString> waiting_;
    std::function<void(const QString&)> report_;
};

} // namespace nimbrel
