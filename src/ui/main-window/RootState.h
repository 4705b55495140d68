#pragma once

#include "base/Observation.h"
#include "model/AppSection.h"
#include "model/ConversationReadToggle.h"

#include <QString>
#include <QUuid>

#include <optional>

namespace nimbrel {

class ConnectionService;
class ObservedSettings;
class ShellRequests;

// What a New Message sheet starts from; every prefill is a new sheet.
struct ComposePrefill {
    QUuid id = QUuid::createUuid();
    QString recipient;
    QString body;
    bool fromCallLink = false;
    friend bool operator==(const ComposePrefill&, const ComposePrefill&) = default;
};

// The main window's navigation and its few flags, apart from any widget, and
// the actions that change them. Transient: a new window starts afresh.
class RootState {
public:
    RootState(ConnectionService& hub, ShellRequests& shell, ObservedSettings& settings);

    ConnectionService& hub() const { return hub_; }
    ShellRequests& shell() const { return shell_; }
    ObservedSettings& settings() const { return settings_; }

    // No section shows Messages too.
    Observable<std::optional<AppSection>> selection {AppSection::messages};
    Observable<qint64> messagesResetToken {0};
    Observable<std::optional<ComposePrefill>> composeSheet;
    Observable<bool> showReceivedFolderPrompt {false};
    Observable<QString> messagesSearch;
    Observable<bool> messagesInThread {false};
    // Published by the Messages pane for the window's menu.
    Observable<std::optional<ConversationReadToggle>> readToggle;
    bool didAutoOpenDemo = false;

    AppSection shownSection() const { return selection.get().value_or(AppSection::messages); }
    // The sidebar and the section commands: choosing Messages while it is
    // shown also resets the Messages pane.
    void goToSection(AppSection section);
    void select(AppSection section) { selection.set(section); }

    // The menu commands may act: no sheet and no prompt is up.
    bool canNavigate() const;
    bool canCompose() const;
    double textScale() const;
    // Stores the nearest step.
    void setTextScale(double scale);

    void composeNewMessage();
    void composeFromContacts(const QString& number);
    void composeSent() { composeSent_ = true; }
    // The sheet closed, sent or not.
    void composeSheetDismissed();

    // sms:, smsto:, tel: and telprompt: open a prefilled sheet on Messages; a
    // share goes to the phone; anything else is ignored.
    void handleIncomingUrl(const QString& raw);

    // Switches the program to the demo phone.
    void exploreDemo();

private:
    ConnectionService& hub_;
    ShellRequests& shell_;
    ObservedSettings& settings_;
    bool composeFromContacts_ = false;
    bool composeSent_ = false;
};

} // namespace nimbrel
