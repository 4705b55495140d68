#pragma once

#include "base/Clock.h"

#include <QDBusConnection>
#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

namespace nimbrel {

// Hands a link or text to the running Nimbrel in one call on the session
// bus, which starts Nimbrel when it is not running; the text goes as it
// stands, never on a command line.
class PhoneHandOver : public QObject {
    Q_OBJECT
public:
    // Nimbrel waits a while for the phone before it answers, and may have to start first.
    static constexpr std::chrono::seconds answerTimeout {30};

    PhoneHandOver(QDBusConnection bus, Clock& clock, QObject* parent = nullptr);

    // `answered` runs once: with nothing when Nimbrel took the text, else
    // with what to tell the user.
    void send(const QString& payload, std::function<void(std::optional<QString> failure)> answered);

    // Nimbrel's own words for an error it gave; the bus's never reach the user.
    static QString failureText(const QString& errorName, const QString& errorMessage);

private:
    QDBusConnection bus_;
    Clock& clock_;
};

} // namespace nimbrel
