// A 1 GiB payload downloaded and uploaded over loopback by the product's
// links, against a bare OpenSSL TLS 1.2 loop of the same size and cipher.
// The stand-in phone is the far side of both, so only this computer's side
// differs between a figure and its baseline; the two alternate round by round.

#include "protocol/KDEPayloadLink.h"
#include "protocol/KDEUploadLink.h"
#include "support/Report.h"
#include "support/StandInPhone.h"
#include "support/TempFolder.h"
#include "support/Waiting.h"

#include <QCoreApplication>
#include <QFile>

#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace nimbrel;
using namespace nimbrel::testing;
using namespace std::chrono_literals;

namespace {

// 1,073,741,824 bytes. The source file is written in whole 64 MiB blocks, 16 of them, so this must
// stay a multiple of 64 MiB for the file to have exactly this size.
constexpr qint64 payloadSize = qint64(1) << 30;
// A single round's rate swings by a third on a shared machine; the median of
// eleven holds still.
constexpr int rounds = 11;
// Buffer size of both bare loops. Reading the source takes 4,096 full buffers; a download moves
// smaller pieces, since one SSL_read returns at most one TLS record.
constexpr int chunk = 256 * 1024;

using SteadyClock = std::chrono::steady_clock;

// Decimal megabytes, counted as if the whole payload had moved: 1 GiB in 2 seconds gives about
// 536.9. The value means something only after a complete transfer.
double megabytesPerSecond(SteadyClock::time_point start)
{
    const double seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
    return double(payloadSize) / seconds / 1e6;
}

// OpenSSL takes 1 as a passed verification, so the handshake goes on whichever certificate the far
// side presents.
int acceptAnyChain(int, X509_STORE_CTX*)
{
    return 1;
}

// The bare loop's context: this computer's certificate, TLS 1.2 or later, no trust judged.
SSL_CTX* bareContext(bool server, const TestCertificate& identity)
{
    SSL_CTX* context = SSL_CTX_new(server ? TLS_server_method() : TLS_client_method());
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    // d2i_X509 moves the pointer it is given past the bytes it parsed, so it gets this local one.
    const auto* der = reinterpret_cast<const unsigned char*>(identity.der.constData());
    X509* certificate = d2i_X509(nullptr, &der, long(identity.der.size()));
    SSL_CTX_use_certificate(context, certificate);
    // The context holds its own reference by now; this drops only the local one.
    X509_free(certificate);
    SSL_CTX_use_PrivateKey(context, identity.key.get());
    // A server asks for a client certificate only with SSL_VERIFY_PEER, and the second flag ends
    // the handshake when the client sends none. The second flag has no meaning for a client.
    SSL_CTX_set_verify(context, server ? SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT : SSL_VERIFY_PEER,
                       acceptAnyChain);
    return context;
}

// Bare download: blocking socket, SSL_read into a buffer, write() to the file.
bool bareDownload(const TestCertificate& identity, quint16 port, const QString& path)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in target {};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    target.sin_port = htons(port);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0)
        return false;
    SSL_CTX* context = bareContext(false, identity);
    SSL* ssl = SSL_new(context);
    SSL_set_fd(ssl, fd);
    const int file = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char> buffer(chunk);
    qint64 received = 0;
    if (SSL_connect(ssl) == 1) {
        while (received < payloadSize) {
            // The cap keeps the last read from passing payloadSize, so the count can land on it
            // exactly and the loop ends by count, without waiting for the sender to close.
            const int got = SSL_read(ssl, buffer.data(), int(std::min<qint64>(chunk, payloadSize - received)));
            if (got <= 0 || ::write(file, buffer.data(), size_t(got)) != got)
                break;
            received += got;
        }
    }
    ::close(file);
    // SSL_set_fd leaves the descriptor with the caller, so freeing the connection does not close
    // the socket and it is closed separately.
    SSL_free(ssl);
    SSL_CTX_free(context);
    ::close(fd);
    // A failed handshake, read or write ends up here too, with a count that falls short.
    return received == payloadSize;
}

// Bare upload: blocking accept, read() from the file, SSL_write, close alert.
struct BareUploadServer {
    int listener = -1;
    quint16 port = 0;

    // The socket listens once construction ends, so a client may connect before serve() runs and
    // wait in the backlog. Port 0 in the zeroed address lets the kernel choose a free one.
    BareUploadServer()
    {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local {};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof local;
        ::bind(listener, reinterpret_cast<sockaddr*>(&local), sizeof local);
        ::listen(listener, 1);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&local), &length);
        // getsockname has overwritten the address with the port the kernel assigned.
        port = ntohs(local.sin_port);
    }
    ~BareUploadServer() { ::close(listener); }

    bool serve(const TestCertificate& identity, const QString& path) const
    {
        // Blocks until a client connects, so the fetching side has to run on another thread.
        const int fd = ::accept(listener, nullptr, nullptr);
        SSL_CTX* context = bareContext(true, identity);
        SSL* ssl = SSL_new(context);
        SSL_set_fd(ssl, fd);
        const int file = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        std::vector<char> buffer(chunk);
        qint64 sent = 0;
        if (SSL_accept(ssl) == 1) {
            while (sent < payloadSize) {
                const ssize_t got = ::read(file, buffer.data(), buffer.size());
                // On a blocking socket SSL_write returns once the whole buffer is written, so any
                // other count is a failure.
                if (got <= 0 || SSL_write(ssl, buffer.data(), int(got)) != got)
                    break;
                sent += got;
            }
            SSL_shutdown(ssl);
        }
        ::close(file);
        SSL_free(ssl);
        SSL_CTX_free(context);
        ::close(fd);
        return sent == payloadSize;
    }
};

// The outer optional is empty when the wait ran out, the inner one holds the error if there was
// one. Only a present outer with an empty inner counts as success.
template <typename Error>
bool succeeded(const std::optional<std::optional<Error>>& outcome, const char* what)
{
    if (!outcome)
        std::fprintf(stderr, "%s did not finish\n", what);
    else if (*outcome)
        std::fprintf(stderr, "%s failed with error case %zu\n", what, (*outcome)->index());
    return outcome && !*outcome;
}

bool check(bool ok, const char* what)
{
    if (!ok)
        std::fprintf(stderr, "%s failed\n", what);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    StandInPhone phone;
    const TestCertificate computer = mintCertificate(QStringLiteral("fedcba9876543210fedcba9876543210"));
    // The links and the bare loops present the same certificate and key.
    const TlsIdentity identity {computer.der, computer.key};
    TempFolder folder;
    const QString source = folder.file(QStringLiteral("source.bin"));
    {
        // The scope closes the file, and so flushes it, before the first round reads it.
        QFile file(source);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        const QByteArray block = payloadBytes(0, 64 * 1024 * 1024);
        for (qint64 written = 0; written < payloadSize; written += block.size())
            file.write(block);
    }

    SystemClock clock;
    bench::Rounds download, upload;
    bool ok = true;
    QByteArray cipherOurs, cipherBare;
    // A failure ends the run after its round: &= does not short-circuit, so the remaining
    // transfers of that round still take place.
    for (int round = 0; round < rounds && ok; ++round) {
        const QString target = folder.file(QStringLiteral("received.bin"));
        {
            std::unique_ptr<PayloadOffer> offer = phone.offer({.size = payloadSize});
            KDEPayloadLink link(QStringLiteral("127.0.0.1"), offer->port(), identity, phone.certificate().der, clock);
            const auto start = SteadyClock::now();
            const auto outcome = finish(link.download(payloadSize, target), 120s);
            download.figure.push_back(megabytesPerSecond(start));
            cipherOurs = offer->outcome().cipher;
            ok &= succeeded(outcome, "download");
            // Each download starts without an existing target, and only one copy takes up disk
            // space.
            QFile::remove(target);
        }
        {
            std::unique_ptr<PayloadOffer> offer = phone.offer({.size = payloadSize});
            const auto start = SteadyClock::now();
            ok &= check(bareDownload(computer, offer->port(), target), "bare download");
            download.baseline.push_back(megabytesPerSecond(start));
            cipherBare = offer->outcome().cipher;
            QFile::remove(target);
        }
        {
            KDEUploadLink link(identity, phone.certificate().der, QStringLiteral("127.0.0.1"), clock);
            const int file = ::open(QFile::encodeName(source).constData(), O_RDONLY);
            const auto start = SteadyClock::now();
            // Started first because finish() holds this thread until the upload ends, while the
            // phone has to be receiving meanwhile.
            Background<qint64> fetch([&] { return phone.fetchUpload(link.boundPort().value_or(0), 60s, false).drain.received; });
            const auto outcome = finish(link.upload(file, payloadSize), 120s);
            ok &= check(fetch.wait(120s) == std::optional<qint64>(payloadSize), "upload fetch");
            // Read after both ends are done, so the time includes the phone receiving the last
            // byte; the bare upload is timed the same way.
            upload.figure.push_back(megabytesPerSecond(start));
            ok &= succeeded(outcome, "upload");
        }
        {
            const BareUploadServer server;
            const auto start = SteadyClock::now();
            Background<qint64> fetch([&] { return phone.fetchUpload(server.port, 60s, false).drain.received; });
            ok &= check(server.serve(computer, source), "bare upload");
            ok &= check(fetch.wait(120s) == std::optional<qint64>(payloadSize), "bare upload fetch");
            upload.baseline.push_back(megabytesPerSecond(start));
        }
    }
    if (!ok)
        return 1;
    // Taken from the last round's downloads and only printed; a difference does not fail the run.
    std::printf("cipher: ours %s, bare %s\n", cipherOurs.constData(), cipherBare.constData());
    const bool downloadOk = bench::report("payload download 1 GiB (TLS 1.2)", "MB/s", download, 0.9);
    // Evaluated before the && below, so the upload is reported even when the download misses its
    // bound.
    const bool uploadOk = bench::report("payload upload 1 GiB (TLS 1.2)", "MB/s", upload, 0.9);
    return downloadOk && uploadOk ? 0 : 1;
}
