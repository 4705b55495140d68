#pragma once

#include "base/Clock.h"
#include "base/Observation.h"
#include "base/Settings.h"
#include "model/UpdateFeedSource.h"

#include <QObject>

#include <memory>
#include <optional>

namespace nimbrel {

// Our own update checker: it fetches the signed feed (the feed's address and
// the public key are build settings), trusts nothing before the signature
// checks out, and only ever tells: a newer release is offered on its page,
// which the user may open. It never downloads or runs anything, so a packaged
// install stays the package manager's to update. One per program.
class DirectUpdater : public QObject {
    Q_OBJECT
public:
    struct Config {
        QUrl feed;            // the signature is at the same address plus ".sig"
        QByteArray publicKey; // Ed25519, 32 raw bytes; empty: not configured
        QVersionNumber running;
    };
    static constexpr std::chrono::hours checkInterval {24};
    static constexpr std::chrono::seconds firstCheckDelay {60};
    static inline const QString automaticChecksKey = QStringLiteral("updates.automaticChecks");
    static inline const QString lastCheckKey = QStringLiteral("updates.lastCheck");

    // `openSource` is asked at the first check; null: no check can be made.
    using OpenSource = std::function<std::unique_ptr<UpdateFeedSource>()>;
    DirectUpdater(Config config, Clock& clock, Settings& settings, OpenSource openSource, QObject* parent = nullptr);

    // Begins the schedule of automatic checks; only the first call does anything.
    void start();
    bool started() const { return started_; }

    // Followed by bindings: the menu command and the settings page.
    bool canCheckForUpdates() const { return canCheck_.get(); }
    bool automaticallyChecksForUpdates() const { return automatic_.get(); }
    void setAutomaticallyChecksForUpdates(bool on);
    std::optional<QDateTime> lastUpdateCheckDate() const;
    // The feed's address; nothing when this build checks for no updates.
    std::optional<QString> feedURL() const;
    // The host the feed comes from, as the settings name it.
    QString updateSiteHost() const { return config_.feed.host(); }

    // The user asked: the outcome is reported whatever it is.
    void checkForUpdates() { check(true); }

Q_SIGNALS:
    void updateOffered(const nimbrel::UpdateOffer& offer);
    // Only for a check the user asked for: nothing newer, or the feed could not be had.
    void upToDate();
    void checkFailed();

private:
    void check(bool userInitiated);
    void scheduleNext();
    void finished(bool userInitiated, const UpdateFeedAnswer& answer);

    Config config_;
    Clock& clock_;
    Settings& settings_;
    OpenSource openSource_;
    std::unique_ptr<UpdateFeedSource> source_;
    Observable<bool> canCheck_ {false};
    Observable<bool> automatic_ {false};
    bool started_ = false;
    bool checking_ = false;
    ClockTimerHandle next_;
};

} // namespace nimbrel
