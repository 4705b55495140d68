#pragma once

#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace nimbrel {

// The rule between a text field and its owner's model. The model's value
// replaces what the field shows only when it changed since the binding last
// ran: a binding that runs again with the same value (a row bound again, or
// one of its other inputs changing) leaves the user's typing and the caret
// alone, and the user's own edit echoed back changes nothing. While an input
// method composes nothing is replaced; a value that came meanwhile is shown
// when the composition ends without an edit, and dropped when the user's
// commit edits the text after it.
class DraftKeeper {
public:
    // The field's side: `shown` reads the text it shows, `show` puts the
    // model's value in it.
    DraftKeeper(std::function<QString()> shown, std::function<void(const QString&)> show);

    // The field (which owns the binding) follows `current`; the user's edits go to `edited`.
    void bind(QObject* field, std::function<QString()> current, std::function<void(const QString&)> edited);
    // The user changed the text; tells the owner.
    void edited(const QString& value);
    // After each input method event: what it now composes (empty when nothing).
    void preeditChanged(const QString& preedit);
    bool composing() const { return composing_; }

private:
    void offered(const QString& value);

    std::function<QString()> shown_;
    std::function<void(const QString&)> show_;
    std::function<void(const QString&)> report_;
    QString lastOffered_;
    std::optional<QString> waiting_;
    bool composing_ = false;
};

} // namespace nimbrel
