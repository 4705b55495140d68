#pragma once

#include "base/Clock.h"
#include "base/Observation.h"
#include "base/Settings.h"
#include "ui/common/SignedFeed.h"

#include <QNetworkAccessManager>
#include <QObject>

#include <optional>

class QNetworkReply;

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

    DirectUpdater(Config config, Clock& clock, Settings& settings, QObject* parent = nullptr);

    // Begins the schedule of automatic checks; only the first call does anything.
    void start();
    bool started() const { return started_; }

    // Followed by bindings: the menu command and the settings page.
    bool canCheckForUpdates() const { return canCheck_.get(); }
    bool automaticallyChecksForUpdates() const { return automatic_.get(); }
    void setAutomaticallyChecksForUpdates(bool on);
    std::optional<QDateTime> lastUpdateCheckDate() const;
    // The feed's address, or "not configured".
    QString feedURLDescription() const;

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
    void finished(bool userInitiated);
    QNetworkReply* fetch(const QUrl& url);

    Config config_;
    Clock& clock_;
    Settings& settings_;
    QNetworkAccessManager network_;
    Observable<bool> canCheck_ {false};
    Observable<bool> automatic_ {false};
    bool started_ = false;
    bool checking_ = false;
    ClockTimerHandle next_;
    QNetworkReply* feedReply_ = nullptr;
    QNetworkReply* signatureReply_ = nullptr;
};

} // namespace nimbrel
