#pragma once

#include "model/LoginItem.h"
#include "model/PairingState.h"
#include "model/TransportPreference.h"
#include "ui/kit/ThemedWidget.h"
#include "ui/pairing/PairingViewState.h"

#include <QPointer>
#include <QUrl>

#include <functional>
#include <optional>

class QAbstractButton;

namespace nimbrel {

class ConnectionService;
class ObservedSettings;
class ScrollRoom;
class ShellRequests;

// The pairing section: one content for the pairing state and the hub's
// phone, from the welcome pane through the search, the found list, the
// confirmation and the progress with its verification key to the paired
// card, and the failure, discovery-problem and already-connected views; the
// Exit Demo button over them on the demo; the forget confirmation. Its view
// state lives as long as it does. Main thread only.
class PairingView : public ThemedWidget {
    Q_OBJECT
public:
    struct Collaborators {
        ConnectionService& hub;
        ShellRequests& shell;
        ObservedSettings& settings;
        std::function<bool(const QUrl&)> openLink; // the window's rule for links
        std::function<void()> onFinished;          // after Continue on the paired card
        // Shows the paired card's login offer in this status at once (a preview).
        std::optional<LoginItemStatus> previewLoginStatus = std::nullopt;
    };

    PairingView(Theme& theme, Collaborators collaborators, QWidget* parent = nullptr);
    ~PairingView() override;

    ConnectionService& hub() const { return c_.hub; }
    ShellRequests& shell() const { return c_.shell; }
    ObservedSettings& settings() const { return c_.settings; }
    PairingViewState& viewState() { return state_; }

    // The actions the contents share.
    void restartDiscovery();
    void relaunchWithTransport(TransportPreference preference);
    void askToForget();
    // Resets the hub, then tells the transport to drop the pairing.
    void forgetDevice();
    void finish();
    bool openLink(const QUrl& url) const { return c_.openLink && c_.openLink(url); }
    void readLocalNetwork();

    // The button Return presses while the focus is in the pane and on no
    // control that takes Return itself; each content names its own.
    void setDefaultButton(QAbstractButton* button) { default_ = button; }
    QAbstractButton* defaultButton() const { return default_; }
    QWidget* content() const { return content_; }
    QWidget* exitDemoButton() const { return exitDemo_; }

Q_SIGNALS:
    // A new content is in place, its controls at the end of the window's focus chain.
    void contentShown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // What decides the content: a change rebuilds it, anything else updates it in place.
    struct ContentKey {
        PairingState state;
        std::optional<QString> connectedName;
        friend bool operator==(const ContentKey&, const ContentKey&) = default;
    };
    ContentKey contentKey() const;
    void showContent(const ContentKey& key);
    QWidget* makeContent(const ContentKey& key);

    Collaborators c_;
    PairingViewState state_;
    QWidget* content_ = nullptr;
    ScrollRoom* room_ = nullptr; // holds the content
    QWidget* exitDemo_ = nullptr;
    QPointer<QAbstractButton> default_;
    std::optional<ContentKey> shown_;
};

} // namespace nimbrel
