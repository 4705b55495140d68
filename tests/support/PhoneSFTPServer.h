#pragma once

#include "support/TempFolder.h"

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <sys/types.h>
#include <openssl/evp.h>

// The phone's SFTP server for tests: a real OpenSSH sshd on 127.0.0.1, on a
// free port of the phone's range, whose host key is the phone certificate's
// key, with password login for a local user made for the test and removed
// afterwards. sshd and useradd need root.
namespace nimbrel::testing {

class PhoneSFTPServer {
public:
    // Why no server can run here ("needs root", no sshd), or nothing.
    static std::optional<QString> unavailableReason();

    // Extra sshd_config lines, such as a narrower "KexAlgorithms", come last.
    explicit PhoneSFTPServer(const std::shared_ptr<EVP_PKEY>& hostKey, const QStringList& extraConfig = {});
    ~PhoneSFTPServer();
    PhoneSFTPServer(const PhoneSFTPServer&) = delete;
    PhoneSFTPServer& operator=(const PhoneSFTPServer&) = delete;

    bool isRunning() const { return port_ != 0; }
    quint16 port() const { return port_; }
    QString user() const { return user_; }
    QString password() const { return password_; }
    // The phone's storage: a folder the user owns, at its real path.
    QString storage() const { return storage_; }

    // A new password, as the phone makes one for every answer; the old one stops working.
    QString changePassword();
    // The body the phone answers a request to start browsing with: where the
    // server listens, its storage as the one root, and a new password.
    QJsonObject mountAnswer();
    // Ends every open connection, as the phone does to idle sessions; returns
    // once they are gone.
    void dropConnections();
    // Every open connection stops answering, its socket still open, as a
    // phone's server can hang; new connections are taken as before.
    void stopAnswering();
    // New connections are still taken by the system but never greeted, as a
    // server that hangs before the handshake; answerAgain() greets them.
    void stopGreeting();
    // Connections to the server's port that the system holds open, whether
    // sshd took them up or not.
    int openConnections() const;
    void answerAgain();
    // sshd's own error output so far, for a failing test's message.
    QString log() const;

private:
    bool start(const QStringList& extraConfig);
    // The processes that serve the open connections, and theirs.
    QList<pid_t> connectionProcesses() const;

    TempFolder folder_;
    QString user_;
    QString password_;
    QString storage_;
    QProcess sshd_;
    QByteArray output_;
    quint16 port_ = 0;
    bool userMade_ = false;
};

} // namespace nimbrel::testing
