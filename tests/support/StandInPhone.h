#pragma once

#include "support/TestCertificate.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <openssl/ssl.h>

// A phone for the tests that shares no code with the product's protocol: its
// own sockets, its own newline framing, and TLS 1.2 through OpenSSL directly,
// as the phone's app speaks it. Its calls block; tests run them on a
// testing::Background while the product's side runs on the event loop.
namespace nimbrel::testing {

using std::chrono::milliseconds;

// A packet as the phone writes it: a numeric id, compact JSON, one newline.
QByteArray phonePacket(const QString& type, const QJsonObject& body);
// The battery report the phone sends on connecting and at each change.
QByteArray phoneBattery(int charge, bool charging = false);

// The key the phone shows while it asks its user to accept a pairing,
// worked out here with OpenSSL alone.
QString phoneVerificationKey(const QByteArray& ownCertificate, const QByteArray& peerCertificate, qint64 timestamp);

// The bytes of a payload at its offsets: a fixed pseudo-random cycle whose
// length divides no buffer size, so lost or reordered chunks show.
QByteArray payloadBytes(qint64 offset, qint64 size);

// One TCP connection of the phone: clear text first, then TLS.
class PhoneConnection {
public:
    PhoneConnection(int fd, const TestCertificate& certificate);
    PhoneConnection(const PhoneConnection&) = delete;
    PhoneConnection& operator=(const PhoneConnection&) = delete;
    ~PhoneConnection();

    // The peer's clear-text identity line without its newline, bounded at
    // 512 KiB as the phone bounds it; nothing on a longer line or silence.
    std::optional<QByteArray> readClearLine(milliseconds bound = milliseconds(5000));

    // Writes a line in clear before TLS, as the phone opens a link it dials.
    bool sendClearLine(const QByteArray& line);

    // TLS 1.2 in the given role, presenting the phone's certificate or none.
    bool startTls(bool asServer, bool presentCertificate = true, milliseconds bound = milliseconds(5000));
    // The certificate the other side presented, and the cipher agreed on.
    QByteArray peerCertificate() const;
    QByteArray cipher() const;

    // Writes the bytes as one TLS write (so several packets can share a record).
    bool send(const QByteArray& bytes);
    // One newline-terminated line, without the newline; nothing at the bound or the end.
    std::optional<QByteArray> receiveLine(milliseconds bound = milliseconds(5000));
    // Everything until the other side ends the stream, with how it ended.
    struct Drain {
        QByteArray data;
        qint64 received = 0;
        bool closeAlert = false; // ended with TLS close_notify
        bool ended = false;      // ended before the bound (alert, EOF or reset)
    };
    Drain readToEnd(milliseconds bound, bool keep = true);
    // Whether the other side closed the TCP connection within the bound
    // without sending a single byte more.
    bool closedWithoutData(milliseconds bound = milliseconds(5000));
    // Reads nothing until the other side hangs up or the bound passes, as a
    // phone that stopped reading.
    void holdUnread(milliseconds bound);
    // Ends with a close alert, or cuts the socket off without one.
    void close(bool withAlert = true);

    int fd() const { return fd_; }

private:
    bool waitReadable(std::chrono::steady_clock::time_point deadline) const;

    int fd_ = -1;
    const TestCertificate& certificate_;
    SSL_CTX* context_ = nullptr;
    SSL* ssl_ = nullptr;
    QByteArray pending_;
};

// How the phone offers one payload.
struct PayloadPlan {
    qint64 size = 0;               // bytes written, from payloadBytes
    QByteArray content;            // written instead, when set; `size` follows it
    qint64 pauseAfter = -1;        // pause once this many bytes are out
    milliseconds pauseFor {0};     // or until resume()
    bool withAlert = true;         // end with close_notify, else cut off
    bool speakTls = true;          // false: accept, then stay silent

    qint64 bytes() const { return content.isEmpty() ? size : content.size(); }
};

// A payload on offer: bound to the first free port of 1739-1763 on
// 127.0.0.1, waiting 10 s for one connection, as the phone does.
class PayloadOffer {
public:
    struct Outcome {
        bool connected = false;
        qint64 written = 0;
        QByteArray clientCertificate;
        QByteArray cipher;
    };
    PayloadOffer(const TestCertificate& certificate, PayloadPlan plan);
    ~PayloadOffer();
    quint16 port() const { return port_; }
    // Waits for the offer to end (in real time; call it from a Background).
    Outcome outcome();
    // Ends the offer now, whatever it is doing.
    void stop();
    // Whether the other side has connected so far; any thread.
    bool taken() const { return taken_; }
    // Whether the offer has reached its pause; any thread.
    bool paused() const { return paused_; }
    // Ends the pause now, reached or not, so that a test decides when a
    // transfer goes on rather than the real time it pauses for; any thread.
    void resume();

private:
    // Lets the destructor end a wait or a transfer under way at once.
    struct Stopper {
        std::mutex mutex;
        int listener = -1;
        int connection = -1;
        bool stopped = false;
        int resumed[2] = {-1, -1}; // a byte in the pipe ends the pause
        void stop();
        ~Stopper();
    };
    void serve(int listener, PayloadPlan plan);

    const TestCertificate& certificate_;
    quint16 port_ = 0;
    Outcome outcome_;
    std::atomic<bool> taken_ {false};
    std::atomic<bool> paused_ {false};
    std::shared_ptr<Stopper> stopper_;
    std::thread thread_;
};

class StandInPhone {
public:
    explicit StandInPhone(QString deviceId = QStringLiteral("0123456789abcdef0123456789abcdef"));

    const QString& deviceId() const { return deviceId_; }
    const TestCertificate& certificate() const { return certificate_; }
    // The identity packet the phone writes once TLS is up, with its newline.
    QByteArray identityPacket() const;
    // Its identity's body; over UDP it also names the TCP port it listens on.
    QJsonObject identityBody(std::optional<quint16> tcpPort = std::nullopt) const;
    // The app reinstalled: the same id with a new certificate.
    void reinstall() { certificate_ = mintCertificate(deviceId_); }
    // The identity it announces over UDP: the same, with the TCP port it listens on.
    QByteArray identityDatagram(quint16 tcpPort = 1716) const;

    // The phone's side of a control link this computer dialled, once both
    // identities are out: our line in clear, TLS with the phone as client,
    // its identity written, ours read back as the first line inside.
    struct Answered {
        std::unique_ptr<PhoneConnection> connection;
        QJsonObject clearIdentity;
        QJsonObject identity;
        QByteArray peerCertificate;
    };
    // `withIdentity` goes in the same record as its identity; `midway` runs
    // once our line is read, while the dialler waits for TLS.
    std::optional<Answered> answerDial(milliseconds bound = milliseconds(5000), const QByteArray& withIdentity = {},
                                       const std::function<void()>& midway = {});

    // How the phone meets a pair request.
    struct PairingPlan {
        enum class Answer { accept, decline, silence };
        Answer answer = Answer::accept;
        // Its reader starts late: the first packet after the identities vanishes.
        bool loseFirstPacket = false;
        // Written in the same record as the answer, as plugins start.
        QList<QByteArray> opening;
        // Runs while the phone asks its user, given the key it shows; the answer waits for it.
        std::function<void(const QString& key)> prompt;
    };
    struct PairingSeen {
        int requestsRead = 0; // lost ones included
        QString verificationKey;
        QList<QJsonObject> requests;
    };
    // Reads pair requests until it answers one (silence: until the bound or
    // the other side's end).
    PairingSeen answerPairing(Answered& link, const PairingPlan& plan, milliseconds bound = milliseconds(10000));

    // The control link: this computer dials the phone, at this address and
    // port (0: any free one).
    quint16 listen(const QString& address = QStringLiteral("127.0.0.1"), quint16 port = 0);
    std::unique_ptr<PhoneConnection> accept(milliseconds bound = milliseconds(5000));

    // A payload from the phone.
    std::unique_ptr<PayloadOffer> offer(PayloadPlan plan) const;
    // A packet with its payload on offer, as the phone sends one: with all
    // its payload ports taken the packet itself is lost, and nothing answers.
    std::unique_ptr<PayloadOffer> announce(PhoneConnection& link, const QString& type, const QJsonObject& body,
                                           PayloadPlan plan) const;

    // Dials this computer's port from `from`; nothing when the dial failed.
    std::unique_ptr<PhoneConnection> dial(quint16 port, const QString& from = QStringLiteral("127.0.0.1")) const;

    // Fetches an upload as the phone does: dial the announced port, TLS as
    // the client, read to the end of the stream.
    struct Fetched {
        bool tls = false;
        QByteArray serverCertificate;
        PhoneConnection::Drain drain;
    };
    Fetched fetchUpload(quint16 port, milliseconds bound = milliseconds(2000), bool keep = true) const;

    ~StandInPhone();

private:

    QString deviceId_;
    TestCertificate certificate_;
    int listener_ = -1;
};

} // namespace nimbrel::testing
