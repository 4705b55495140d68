#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>

#include <optional>
#include <vector>

namespace nimbrel::testing {

// Stands in for the running Nimbrel on a private bus: it owns the program's
// name and records every share call; it answers each as told, with an error
// of the program's, or not at all.
class StandInNimbrel : public QObject {
    Q_OBJECT
public:
    struct Call {
        QStringList files;
        QString text;
    };
    struct Error {
        QString name; // after the program's error prefix
        QString message;
    };
    enum class Answer { sent, error, silent };

    explicit StandInNimbrel(const QString& busAddress);
    ~StandInNimbrel() override;

    bool ready() const { return owned_; }
    const std::vector<Call>& calls() const { return calls_; }
    void answerWith(Answer answer, Error error = {})
    {
        answer_ = answer;
        error_ = std::move(error);
    }
    // Answers the calls held by `silent` at last, as taken.
    void takeHeldCalls();
    // Called by the adaptor.
    void take(const QStringList& files, const QString& text, const QDBusMessage& call);

private:
    QDBusConnection bus_;
    bool owned_ = false;
    Answer answer_ = Answer::sent;
    Error error_;
    std::vector<Call> calls_;
    std::vector<QDBusMessage> unanswered_;
};

class StandInServices : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.tolvane.Nimbrel.Services")
public:
    explicit StandInServices(StandInNimbrel* owner)
        : QDBusAbstractAdaptor(owner)
        , owner_(owner) {}

public Q_SLOTS:
    void SendToPhone(const QStringList& files, const QString& text, const QDBusMessage& call)
    {
        owner_->take(files, text, call);
    }

private:
    StandInNimbrel* owner_;
};

// How a test knows the stand-in has seen every call sent before: calls from
// one connection arrive in order, so once this answers, the earlier ones are in.
class StandInSettle : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.tolvane.Nimbrel.Test")
public:
    explicit StandInSettle(QObject* owner)
        : QDBusAbstractAdaptor(owner) {}

public Q_SLOTS:
    void Settle() {}
};

// Waits until the stand-in has answered a settle call sent on `bus`.
bool settle(QDBusConnection& bus);

} // namespace nimbrel::testing
