/*
 * Plays a phone's side of KDE Connect: JSON packets ended by newlines, first in the clear and then
 * inside TLS, and payloads on ports of their own. StandInPhone holds the identity and certificate,
 * listens or dials, and wraps the sockets in PhoneConnections. Those work on non-blocking sockets
 * against deadlines, so a silent peer makes a call fail instead of hang. PayloadOffer serves one
 * transfer on its own thread; a Stopper shared with that thread holds, under a mutex, the
 * descriptors that stop() may shut down.
 */
#include "support/StandInPhone.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <unistd.h>

namespace nimbrel::testing {

namespace {

using SteadyClock = std::chrono::steady_clock;
using Deadline = SteadyClock::time_point;

constexpr qsizetype cycleLength = 65521; // prime: divides no buffer size
constexpr qsizetype writeChunk = 256 * 1024;
constexpr qsizetype identityLineLimit = 512 * 1024;
constexpr milliseconds payloadAcceptWindow {10000};

// The seed is fixed and the standard fixes mt19937's sequence, so the bytes are the same in each
// run and a test can work out what to expect with payloadBytes().
const QByteArray& cycle()
{
    static const QByteArray bytes = [] {
        QByteArray result(cycleLength, Qt::Uninitialized);
        std::mt19937 generator(1716);
        for (char& byte : result)
            byte = char(generator() & 0xff);
        return result;
    }();
    return bytes;
}

// The cycle repeated far enough that any chunk can be cut from it at once.
const QByteArray& wheel()
{
    // A cut starts at 65520 at the latest and takes up to 262144 bytes, so it ends by 327664,
    // within the 327665 bytes made here.
    static const QByteArray bytes = payloadBytes(0, writeChunk + cycleLength);
    return bytes;
}

int msLeft(Deadline deadline)
{
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - SteadyClock::now()).count();
    // poll() takes a negative timeout as no limit, so a deadline that has passed becomes 0: one
    // look without waiting.
    return int(std::max<qint64>(0, left));
}

bool waitFd(int fd, short events, Deadline deadline)
{
    for (;;) {
        pollfd entry {fd, events, 0};
        const int ready = ::poll(&entry, 1, msLeft(deadline));
        // poll() reports errors and hang-ups without being asked, so true means that the next call
        // on the socket will not block, not that it will succeed.
        if (ready > 0)
            return true;
        // A signal can interrupt the wait; the next round goes on with the time that is left.
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// Calls on the socket must return at once for the deadlines to hold. TCP_NODELAY sends small
// packets without waiting to fill a segment.
void setNonBlocking(int fd)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

int acceptAll(int, X509_STORE_CTX*)
{
    return 1;
}

// Repeats an OpenSSL call until it completes, waiting as it asks: > 0 done,
// 0 the peer's close alert, -1 failure, end of the socket or the deadline.
template <typename Call>
int retrying(SSL* ssl, int fd, Deadline deadline, Call call)
{
    for (;;) {
        // SSL_get_error() also looks at the thread's error queue, where an entry left by an
        // earlier call would make a mere wait look like a failure.
        ERR_clear_error();
        const int result = call();
        if (result > 0)
            return result;
        // The direction to wait for is OpenSSL's to say: a handshake both reads and writes,
        // whichever call drives it.
        switch (SSL_get_error(ssl, result)) {
        case SSL_ERROR_WANT_READ:
            if (!waitFd(fd, POLLIN, deadline))
                return -1;
            continue;
        case SSL_ERROR_WANT_WRITE:
            if (!waitFd(fd, POLLOUT, deadline))
                return -1;
            continue;
        case SSL_ERROR_ZERO_RETURN:
            return 0;
        default:
            return -1;
        }
    }
}

SSL_CTX* phoneContext(bool asServer, const TestCertificate* certificate)
{
    SSL_CTX* context = SSL_CTX_new(asServer ? TLS_server_method() : TLS_client_method());
    // With both bounds the same, a peer that cannot speak TLS 1.2 fails the handshake.
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    SSL_CTX_set_max_proto_version(context, TLS1_2_VERSION);
    if (certificate) {
        // d2i_X509() moves the pointer it is given, so it gets a copy and not the byte array's
        // own.
        const auto* der = reinterpret_cast<const unsigned char*>(certificate->der.constData());
        X509* x509 = d2i_X509(nullptr, &der, long(certificate->der.size()));
        SSL_CTX_use_certificate(context, x509);
        // The context holds its own reference to the certificate, so this one is given back.
        X509_free(x509);
        SSL_CTX_use_PrivateKey(context, certificate->key.get());
    }
    // The phone accepts any certificate until it is paired; tests judge the pin.
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, acceptAll);
    return context;
}

QByteArray derOf(X509* certificate)
{
    if (!certificate)
        return {};
    // The first call gives the length alone and the second writes the bytes. The second moves its
    // pointer past the end, hence the separate variable.
    QByteArray der(i2d_X509(certificate, nullptr), Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(der.data());
    i2d_X509(certificate, &out);
    return der;
}

} // namespace

QByteArray phonePacket(const QString& type, const QJsonObject& body)
{
    const QJsonObject packet {
        {QStringLiteral("id"), QDateTime::currentMSecsSinceEpoch()},
        {QStringLiteral("type"), type},
        {QStringLiteral("body"), body},
    };
    // JSON escapes a newline inside a string, so a compact packet has no raw newline but the one
    // added here, and the reader can split on it.
    return QJsonDocument(packet).toJson(QJsonDocument::Compact) + '\n';
}

QByteArray phoneBattery(int charge, bool charging)
{
    return phonePacket(QStringLiteral("kdeconnect.battery"), {{QStringLiteral("currentCharge"), charge},
                                                              {QStringLiteral("isCharging"), charging},
                                                              {QStringLiteral("thresholdEvent"), 0}});
}

// Hashes both public keys and the timestamp's decimal digits with SHA-256 and shows the first 4
// bytes. The larger key goes first, so both ends get the same text although each calls a different
// certificate its own.
QString phoneVerificationKey(const QByteArray& ownCertificate, const QByteArray& peerCertificate, qint64 timestamp)
{
    const auto publicKey = [](const QByteArray& der) {
        const auto* cursor = reinterpret_cast<const unsigned char*>(der.constData());
        X509* certificate = d2i_X509(nullptr, &cursor, long(der.size()));
        // A certificate that cannot be parsed counts as an empty key.
        if (!certificate)
            return QByteArray();
        QByteArray spki(i2d_PUBKEY(X509_get0_pubkey(certificate), nullptr), Qt::Uninitialized);
        auto* out = reinterpret_cast<unsigned char*>(spki.data());
        i2d_PUBKEY(X509_get0_pubkey(certificate), &out);
        X509_free(certificate);
        return spki;
    };
    const QByteArray own = publicKey(ownCertificate);
    const QByteArray peer = publicKey(peerCertificate);
    // memcmp() may look only at the length both keys have: keys of 294 and 91 bytes are compared
    // over 91, and if those are equal the longer one counts as larger.
    const size_t common = size_t(std::min(own.size(), peer.size()));
    const int order = std::memcmp(own.constData(), peer.constData(), common);
    const bool ownFirst = order > 0 || (order == 0 && own.size() > peer.size());
    const QByteArray message = (ownFirst ? own + peer : peer + own) + QByteArray::number(timestamp);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(message.constData(), size_t(message.size()), digest, &length, EVP_sha256(), nullptr);
    // Digest bytes 0a 1b 2c 3d become "0A1B2C3D".
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), 4).toHex().toUpper());
}

// The bytes a payload without content of its own has from this offset on. The cycle wraps, so
// payloadBytes(65520, 2) is its last byte followed by its first.
QByteArray payloadBytes(qint64 offset, qint64 size)
{
    QByteArray result(size, Qt::Uninitialized);
    const QByteArray& source = cycle();
    for (qint64 i = 0; i < size; ++i)
        result[i] = source[(offset + i) % cycleLength];
    return result;
}

PhoneConnection::PhoneConnection(int fd, const TestCertificate& certificate)
    : fd_(fd)
    , certificate_(certificate)
{
    // The connection owns the descriptor from here on, and close() gives it back.
    setNonBlocking(fd_);
}

PhoneConnection::~PhoneConnection()
{
    // Ends without a close alert; a test that wants one calls close(true) first, after which this
    // call finds nothing left to do.
    close(false);
}

bool PhoneConnection::waitReadable(Deadline deadline) const
{
    return waitFd(fd_, POLLIN, deadline);
}

std::optional<QByteArray> PhoneConnection::readClearLine(milliseconds bound)
{
    const Deadline deadline = SteadyClock::now() + bound;
    QByteArray line;
    char buffer[64 * 1024];
    while (waitReadable(deadline)) {
        // Peek first: the bytes after the newline are the TLS handshake's.
        const ssize_t seen = ::recv(fd_, buffer, sizeof buffer, MSG_PEEK);
        // 0 means that the peer closed before its line was complete.
        if (seen <= 0)
            return std::nullopt;
        const auto* newline = static_cast<const char*>(std::memchr(buffer, '\n', size_t(seen)));
        // Takes up to and including the newline: with it at index 299, 300 bytes leave the socket
        // and 299 join the line. Without a newline everything seen is part of the line, and the
        // loop waits for more.
        const ssize_t take = newline ? newline - buffer + 1 : seen;
        if (::recv(fd_, buffer, size_t(take), 0) != take)
            return std::nullopt;
        line.append(buffer, newline ? take - 1 : take);
        // Keeps a peer that sends no newline from growing the line until the deadline.
        if (line.size() > identityLineLimit)
            return std::nullopt;
        if (newline)
            return line;
    }
    return std::nullopt;
}

bool PhoneConnection::sendClearLine(const QByteArray& line)
{
    const QByteArray bytes = line + '\n';
    const Deadline deadline = SteadyClock::now() + milliseconds(5000);
    for (qsizetype sent = 0; sent < bytes.size();) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE would
        // end the test process. When the buffer is full, the wait below makes room or, at the
        // deadline, leaves errno at EAGAIN, and the last branch fails the send.
        const ssize_t written = ::send(fd_, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (written > 0)
            sent += written;
        else if (written < 0 && errno == EAGAIN && waitFd(fd_, POLLOUT, deadline))
            continue;
        else if (written < 0 && errno != EINTR)
            return false;
    }
    return true;
}

bool PhoneConnection::startTls(bool asServer, bool presentCertificate, milliseconds bound)
{
    // Context and session go into the members before the handshake, so close() frees them after a
    // failed one too.
    context_ = phoneContext(asServer, presentCertificate ? &certificate_ : nullptr);
    ssl_ = SSL_new(context_);
    SSL_set_fd(ssl_, fd_);
    if (asServer)
        SSL_set_accept_state(ssl_);
    else
        SSL_set_connect_state(ssl_);
    return retrying(ssl_, fd_, SteadyClock::now() + bound, [this] { return SSL_do_handshake(ssl_); }) > 0;
}

QByteArray PhoneConnection::peerCertificate() const
{
    // In the server role a certificate arrives because phoneContext() asks for one with
    // SSL_VERIFY_PEER. The result is empty before TLS starts or when the peer sent none.
    return ssl_ ? derOf(SSL_get0_peer_certificate(ssl_)) : QByteArray();
}

QByteArray PhoneConnection::cipher() const
{
    return ssl_ ? QByteArray(SSL_get_cipher_name(ssl_)) : QByteArray();
}

bool PhoneConnection::send(const QByteArray& bytes)
{
    // One deadline covers the whole send, however many chunks it takes.
    const Deadline deadline = SteadyClock::now() + milliseconds(20000);
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const int chunk = int(std::min<qsizetype>(bytes.size() - sent, writeChunk));
        // OpenSSL wants a write that it could not finish repeated with the same data and length.
        // Both sent and chunk stay as they are while retrying() loops.
        const int written = retrying(ssl_, fd_, deadline, [&] { return SSL_write(ssl_, bytes.constData() + sent, chunk); });
        if (written <= 0)
            return false;
        sent += written;
    }
    return true;
}

std::optional<QByteArray> PhoneConnection::receiveLine(milliseconds bound)
{
    const Deadline deadline = SteadyClock::now() + bound;
    char buffer[64 * 1024];
    for (;;) {
        // One read can bring several packets. What follows the newline stays in pending_ for the
        // next call, and lines already there are returned without touching the socket.
        const qsizetype newline = pending_.indexOf('\n');
        if (newline >= 0) {
            QByteArray line = pending_.left(newline);
            pending_.remove(0, newline + 1);
            // Empty lines are skipped, not returned as packets.
            if (!line.isEmpty())
                return line;
            continue;
        }
        const int got = retrying(ssl_, fd_, deadline, [&] { return SSL_read(ssl_, buffer, int(sizeof buffer)); });
        // A close, a failure and the deadline look the same to the caller. Part of a line received
        // so far stays in pending_.
        if (got <= 0)
            return std::nullopt;
        pending_.append(buffer, got);
    }
}

PhoneConnection::Drain PhoneConnection::readToEnd(milliseconds bound, bool keep)
{
    const Deadline deadline = SteadyClock::now() + bound;
    Drain drain;
    QByteArray buffer(writeChunk, Qt::Uninitialized);
    for (;;) {
        // Does not use retrying(), which gives -1 for both a bare end of the socket and the
        // deadline; the result has to tell these apart.
        ERR_clear_error();
        const int got = SSL_read(ssl_, buffer.data(), int(buffer.size()));
        if (got > 0) {
            drain.received += got;
            if (keep)
                drain.data.append(buffer.constData(), got);
            continue;
        }
        const int error = SSL_get_error(ssl_, got);
        if ((error == SSL_ERROR_WANT_READ && waitFd(fd_, POLLIN, deadline))
            || (error == SSL_ERROR_WANT_WRITE && waitFd(fd_, POLLOUT, deadline)))
            continue;
        // At the deadline the error is still one of the two waits, so ended stays false. A close
        // alert sets both flags, and a socket cut off without one sets ended alone.
        drain.closeAlert = error == SSL_ERROR_ZERO_RETURN;
        drain.ended = error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE;
        return drain;
    }
}

bool PhoneConnection::closedWithoutData(milliseconds bound)
{
    const Deadline deadline = SteadyClock::now() + bound;
    if (ssl_) {
        char byte = 0;
        // retrying() gives 0 or less for a close and for the deadline alike, so the clock tells
        // them apart. A byte of data makes the result false.
        return retrying(ssl_, fd_, deadline, [&] { return SSL_read(ssl_, &byte, 1); }) <= 0
            && SteadyClock::now() < deadline;
    }
    if (!waitReadable(deadline))
        return false;
    char byte = 0;
    return ::recv(fd_, &byte, 1, 0) <= 0;
}

void PhoneConnection::holdUnread(milliseconds bound)
{
    // POLLRDHUP fires when the peer shuts its side, even with data unread. POLLIN would return at
    // the first byte, whereas here the receive buffer may fill up and hold the sender back.
    waitFd(fd_, POLLRDHUP, SteadyClock::now() + bound);
}

void PhoneConnection::close(bool withAlert)
{
    // SSL_shutdown() gives 0 once the alert is sent and the peer's is still due. That is enough
    // here, so it counts as done; a negative result goes on to retrying(), which waits or gives
    // up.
    if (ssl_ && withAlert)
        retrying(ssl_, fd_, SteadyClock::now() + milliseconds(2000), [this] { return SSL_shutdown(ssl_) >= 0 ? 1 : -1; });
    // SSL_free() does not close a descriptor set with SSL_set_fd(), so that is done separately
    // below.
    if (ssl_)
        SSL_free(ssl_);
    if (context_)
        SSL_CTX_free(context_);
    // The reset members make a second close() harmless, as when the destructor follows a close by
    // the test.
    ssl_ = nullptr;
    context_ = nullptr;
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

PayloadOffer::PayloadOffer(const TestCertificate& certificate, PayloadPlan plan)
    : certificate_(certificate)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Takes the first port of the range that can be bound. If none can, port_ stays 0, no thread
    // starts, and announce() returns null.
    for (int port = 1739; port <= 1763 && port_ == 0; ++port) {
        sockaddr_in local {};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        local.sin_port = htons(quint16(port));
        if (::bind(listener, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 && ::listen(listener, 1) == 0)
            port_ = quint16(port);
    }
    if (port_ == 0) {
        ::close(listener);
        return;
    }
    // serve() counts up to plan.size, so the size is settled before the plan is copied into the
    // thread.
    plan.size = plan.bytes();
    stopper_ = std::make_shared<Stopper>();
    stopper_->listener = listener;
    ::pipe2(stopper_->resumed, O_CLOEXEC | O_NONBLOCK);
    // Started last, because the thread uses stopper_ and its pipe from the beginning.
    thread_ = std::thread([this, listener, plan] { serve(listener, plan); });
}

PayloadOffer::~PayloadOffer()
{
    stop();
}

void PayloadOffer::stop()
{
    // Shutting the sockets down first wakes the thread from its waits, so the join does not last
    // until their deadlines.
    if (stopper_)
        stopper_->stop();
    if (thread_.joinable())
        thread_.join();
}

void PayloadOffer::resume()
{
    if (stopper_ && stopper_->resumed[1] >= 0) {
        // The byte wakes the poll() in serve(). Written before the pause begins, it waits in the
        // pipe and ends that pause at once.
        [[maybe_unused]] const ssize_t written = ::write(stopper_->resumed[1], "r", 1);
    }
}

PayloadOffer::Stopper::~Stopper()
{
    for (const int fd : resumed) {
        if (fd >= 0)
            ::close(fd);
    }
}

PayloadOffer::Outcome PayloadOffer::outcome()
{
    // The thread fills outcome_ without a lock, so it may be read only after the join. When nobody
    // connects this takes up to the 10 s accept window.
    if (thread_.joinable())
        thread_.join();
    return outcome_;
}

void PayloadOffer::Stopper::stop()
{
    std::lock_guard lock(mutex);
    stopped = true;
    // shutdown() wakes the thread but leaves the descriptors open; closing them stays the thread's
    // task, so a number is not reused while it still works with it.
    for (int fd : {listener, connection}) {
        if (fd >= 0)
            ::shutdown(fd, SHUT_RDWR);
    }
}

void PayloadOffer::serve(int listener, PayloadPlan plan)
{
    const Deadline acceptBy = SteadyClock::now() + payloadAcceptWindow;
    const int fd = waitFd(listener, POLLIN, acceptBy) ? ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC) : -1;
    bool stopped = false;
    {
        // Moves the Stopper from the listener to the connection in one step. A stop() before this
        // is seen in the flag and one after it finds the connection. The listener is forgotten
        // before it is closed, so stop() cannot shut down an unrelated descriptor that got its
        // number.
        std::lock_guard lock(stopper_->mutex);
        stopper_->listener = -1;
        stopped = stopper_->stopped;
        stopper_->connection = stopped ? -1 : fd;
    }
    ::close(listener);
    if (fd < 0 || stopped) {
        if (fd >= 0)
            ::close(fd);
        return;
    }
    outcome_.connected = true;
    taken_ = true;
    PhoneConnection connection(fd, certificate_);
    // Has to run before the connection closes its descriptor, for the same reason; the paths below
    // call it before they return or close.
    const auto forget = [this] {
        std::lock_guard lock(stopper_->mutex);
        stopper_->connection = -1;
    };
    if (!plan.speakTls) {
        // Holds the connection open and silent until the other side gives up.
        const Deadline until = SteadyClock::now() + milliseconds(30000);
        char sink[4096];
        while (waitFd(fd, POLLIN, until) && ::recv(fd, sink, sizeof sink, 0) > 0) {
        }
        forget();
        return;
    }
    if (!connection.startTls(true)) {
        forget();
        return;
    }
    outcome_.clientCertificate = connection.peerCertificate();
    outcome_.cipher = connection.cipher();
    const QByteArray& source = wheel();
    while (outcome_.written < plan.size) {
        // The check below trims the piece before the pause, so written meets pauseAfter exactly:
        // for 300000 the pieces are 262144 and 37856. Later pieces move past it, so there is one
        // pause at most.
        if (outcome_.written == plan.pauseAfter) {
            // A stalled phone; the pause ends early once the other side
            // hangs up, which ends the transfer there, or the test resumes it.
            // Writing on after a hang-up could still fill the socket's buffer.
            paused_ = true;
            const Deadline until = SteadyClock::now() + plan.pauseFor;
            // Watches two things at once: the connection, readable when the peer hangs up, and the
            // pipe that resume() writes to.
            pollfd watched[2] = {{fd, POLLIN, 0}, {stopper_->resumed[0], POLLIN, 0}};
            while (::poll(watched, 2, msLeft(until)) < 0 && errno == EINTR) {
            }
            // If the test resumed as well, the transfer goes on. When the time runs out neither
            // entry is set, and it goes on too.
            if (watched[0].revents != 0 && watched[1].revents == 0)
                break;
        }
        qint64 want = std::min<qint64>(plan.size - outcome_.written, writeChunk);
        if (plan.pauseAfter > outcome_.written)
            want = std::min(want, plan.pauseAfter - outcome_.written);
        // fromRawData() copies nothing, which works because wheel() lives as long as the process.
        // At 262144 bytes written, the next piece starts at 262144 % 65521 = 60.
        const QByteArray piece = plan.content.isEmpty()
            ? QByteArray::fromRawData(source.constData() + outcome_.written % cycleLength, want)
            : plan.content.mid(outcome_.written, want);
        // written grows after a whole piece was sent, so when a send fails it leaves that piece
        // out.
        if (!connection.send(piece))
            break;
        outcome_.written += want;
    }
    forget();
    connection.close(plan.withAlert);
}

// The certificate is made from the member because the parameter has been moved from, so deviceId_
// must be initialised before certificate_.
StandInPhone::StandInPhone(QString deviceId)
    : deviceId_(std::move(deviceId))
    , certificate_(mintCertificate(deviceId_))
{
}

StandInPhone::~StandInPhone()
{
    if (listener_ >= 0)
        ::close(listener_);
}

QByteArray StandInPhone::identityPacket() const
{
    return phonePacket(QStringLiteral("kdeconnect.identity"), identityBody());
}

QByteArray StandInPhone::identityDatagram(quint16 tcpPort) const
{
    return phonePacket(QStringLiteral("kdeconnect.identity"), identityBody(tcpPort));
}

QJsonObject StandInPhone::identityBody(std::optional<quint16> tcpPort) const
{
    QJsonObject body {
        {QStringLiteral("deviceId"), deviceId_},
        {QStringLiteral("deviceName"), QStringLiteral("Stand-in phone")},
        {QStringLiteral("deviceType"), QStringLiteral("phone")},
        {QStringLiteral("protocolVersion"), 8},
        {QStringLiteral("incomingCapabilities"), QJsonArray {QStringLiteral("kdeconnect.findmyphone.request")}},
        {QStringLiteral("outgoingCapabilities"), QJsonArray {QStringLiteral("kdeconnect.battery")}},
    };
    // The datagram carries the port to dial; the identity sent over a connection leaves it out.
    if (tcpPort)
        body.insert(QStringLiteral("tcpPort"), int(*tcpPort));
    return body;
}

// Follows the link's order: the dialler's identity in the clear, the handshake, then both
// identities again inside TLS. A failed step gives nothing and closes the connection. The bound
// applies afresh to each wait, so the whole call can take several times as long.
std::optional<StandInPhone::Answered> StandInPhone::answerDial(milliseconds bound, const QByteArray& withIdentity,
                                                               const std::function<void()>& midway)
{
    Answered answered;
    answered.connection = accept(bound);
    if (!answered.connection)
        return std::nullopt;
    const std::optional<QByteArray> clear = answered.connection->readClearLine(bound);
    // Lets the test act between the clear identity and the handshake.
    if (clear && midway)
        midway();
    // The dialler is the TLS server; the phone its client.
    if (!clear || !answered.connection->startTls(false, true, bound))
        return std::nullopt;
    answered.clearIdentity = QJsonDocument::fromJson(*clear).object();
    answered.peerCertificate = answered.connection->peerCertificate();
    // Both go out in one send, so the extra packets follow the identity directly, before the
    // dialler's own has been read.
    if (!answered.connection->send(identityPacket() + withIdentity))
        return std::nullopt;
    const std::optional<QByteArray> inside = answered.connection->receiveLine(bound);
    if (!inside)
        return std::nullopt;
    answered.identity = QJsonDocument::fromJson(*inside).object();
    if (answered.identity.value(QStringLiteral("type")) != QStringLiteral("kdeconnect.identity"))
        return std::nullopt;
    return answered;
}

StandInPhone::PairingSeen StandInPhone::answerPairing(Answered& link, const PairingPlan& plan, milliseconds bound)
{
    PairingSeen seen;
    const Deadline until = SteadyClock::now() + bound;
    for (;;) {
        // All lines share one deadline, so repeats do not lengthen the call.
        const std::optional<QByteArray> line = link.connection->receiveLine(milliseconds(msLeft(until)));
        if (!line)
            return seen;
        // Counts every line, including packets of other types and the one that is dropped as lost.
        ++seen.requestsRead;
        if (plan.loseFirstPacket && seen.requestsRead == 1)
            continue;
        const QJsonObject packet = QJsonDocument::fromJson(*line).object();
        if (packet.value(QStringLiteral("type")) != QStringLiteral("kdeconnect.pair"))
            continue;
        seen.requests.append(packet);
        const QJsonObject body = packet.value(QStringLiteral("body")).toObject();
        if (seen.requests.size() > 1)
            continue; // a repeat during the prompt is ignored
        // The key is made from the first request's timestamp, which is why a later repeat leaves
        // it as it is.
        seen.verificationKey = phoneVerificationKey(certificate_.der, link.peerCertificate,
                                                    body.value(QStringLiteral("timestamp")).toInteger());
        if (plan.prompt)
            plan.prompt(seen.verificationKey);
        // Goes on reading until the deadline or the end of the link, so repeated requests are
        // still collected.
        if (plan.answer == PairingPlan::Answer::silence)
            continue;
        const bool accept = plan.answer == PairingPlan::Answer::accept;
        QByteArray answer = phonePacket(QStringLiteral("kdeconnect.pair"), {{QStringLiteral("pair"), accept}});
        // Packets the phone sends right after pairing go out together with the answer.
        for (const QByteArray& packet : plan.opening)
            answer += packet;
        link.connection->send(answer);
        return seen;
    }
}

quint16 StandInPhone::listen(const QString& address, quint16 port)
{
    // A second call replaces the earlier listener.
    if (listener_ >= 0)
        ::close(listener_);
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in local {};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, address.toLatin1().constData(), &local.sin_addr);
    local.sin_port = htons(port);
    socklen_t length = sizeof local;
    // With port 0 the system picks one when binding, and getsockname() tells which. A return of 0
    // therefore means failure.
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 || ::listen(listener_, 4) != 0
        || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&local), &length) != 0)
        return 0;
    return ntohs(local.sin_port);
}

std::unique_ptr<PhoneConnection> StandInPhone::accept(milliseconds bound)
{
    // The wait comes first because accept4() on this blocking listener would not heed the bound.
    if (!waitFd(listener_, POLLIN, SteadyClock::now() + bound))
        return nullptr;
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    return fd < 0 ? nullptr : std::make_unique<PhoneConnection>(fd, certificate_);
}

std::unique_ptr<PayloadOffer> StandInPhone::offer(PayloadPlan plan) const
{
    return std::make_unique<PayloadOffer>(certificate_, plan);
}

std::unique_ptr<PayloadOffer> StandInPhone::announce(PhoneConnection& link, const QString& type, const QJsonObject& body,
                                                    PayloadPlan plan) const
{
    // The offer listens before the packet goes out, so the peer can connect as soon as it has read
    // it.
    auto offered = offer(plan);
    if (offered->port() == 0)
        return nullptr;
    // The payload fields stand beside "body", not inside it, so the finished packet is parsed
    // again and extended.
    QJsonObject packet = QJsonDocument::fromJson(phonePacket(type, body)).object();
    packet.insert(QStringLiteral("payloadSize"), plan.bytes());
    packet.insert(QStringLiteral("payloadTransferInfo"), QJsonObject {{QStringLiteral("port"), offered->port()}});
    // When this fails, the offer is destroyed on return, which stops its thread.
    if (!link.send(QJsonDocument(packet).toJson(QJsonDocument::Compact) + '\n'))
        return nullptr;
    return offered;
}

std::unique_ptr<PhoneConnection> StandInPhone::dial(quint16 port, const QString& from) const
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in local {};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from.toLatin1().constData(), &local.sin_addr);
    sockaddr_in target {};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    target.sin_port = htons(port);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0
        || ::connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<PhoneConnection>(fd, certificate_);
}

StandInPhone::Fetched StandInPhone::fetchUpload(quint16 port, milliseconds bound, bool keep) const
{
    Fetched fetched;
    std::unique_ptr<PhoneConnection> connection = dial(port);
    // tls records whether the handshake succeeded. It stays false when the dial failed, and the
    // drain then stays as it was made.
    if (!connection || !(fetched.tls = connection->startTls(false)))
        return fetched;
    fetched.serverCertificate = connection->peerCertificate();
    fetched.drain = connection->readToEnd(bound, keep);
    return fetched;
}

} // namespace nimbrel::testing
