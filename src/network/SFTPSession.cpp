/*
 * Connects and logs in to the phone's SFTP server through libssh, then lists folders and opens
 * files over that one channel. connect() goes in a fixed order: dial, options, socket handover,
 * handshake, pinned key, password, SFTP channel; a failed step releases what the earlier ones
 * made. Open files share ownership of the session and are registered in its handles_, so it
 * outlives them, yet close() can end them early. The calls block and share one libssh session
 * without a lock, so they belong on one thread.
 */
#include "network/SFTPSession.h"

#include "base/Log.h"
#include "network/LibsshLibrary.h"
#include "network/SFTPDial.h"
#include "network/SFTPHostKey.h"
#include "network/SFTPPhotoListing.h"

#include <QDateTime>

#include <deque>
#include <vector>
#include <fcntl.h>
#include <unistd.h>

namespace nimbrel {

namespace {

// Loaded by then: every session began with a connect.
const LibsshLibrary& libssh()
{
    return *LibsshLibrary::get();
}

// libssh's defaults without SHA-1 (no group14-sha1 or group1 key exchange, no
// "ssh-rsa" signatures, no hmac-sha1); host keys limited to what a phone's
// certificate can hold.
constexpr const char* keyExchanges = "curve25519-sha256,curve25519-sha256@libssh.org,ecdh-sha2-nistp256,"
                                     "ecdh-sha2-nistp384,ecdh-sha2-nistp521,diffie-hellman-group18-sha512,"
                                     "diffie-hellman-group16-sha512,diffie-hellman-group-exchange-sha256,"
                                     "diffie-hellman-group14-sha256";
// An RSA key is still accepted, but signs with SHA-2. Its key blob says "ssh-rsa" under either of
// these names, which is what SFTPHostKey builds for the comparison.
constexpr const char* hostKeys = "ecdsa-sha2-nistp256,ecdsa-sha2-nistp384,ecdsa-sha2-nistp521,rsa-sha2-512,"
                                 "rsa-sha2-256";
constexpr const char* macs = "hmac-sha2-256-etm@openssh.com,hmac-sha2-512-etm@openssh.com,hmac-sha2-256,"
                             "hmac-sha2-512";

// Stops at the first option libssh refuses, and connect() then gives up. Configuration files are
// left unprocessed, so the computer's own SSH settings cannot change the host, user or algorithms
// chosen here. The known-hosts files point at /dev/null because presentsPinnedKey() alone decides
// about the host key.
bool configure(ssh_session ssh, const SFTPResolvedMount& mount, std::chrono::seconds timeout)
{
    const QByteArray host = mount.host.toUtf8();
    const QByteArray user = mount.user.toUtf8();
    const unsigned int port = unsigned(mount.port);
    const long seconds = long(timeout.count());
    const bool no = false;
    // libssh's warnings include routine steps; the outcomes are logged here instead.
    const int verbosity = SSH_LOG_NOLOG;
    return libssh().ssh_options_set(ssh, SSH_OPTIONS_HOST, host.constData()) == SSH_OK
        && libssh().ssh_options_set(ssh, SSH_OPTIONS_PORT, &port) == SSH_OK
        && libssh().ssh_options_set(ssh, SSH_OPTIONS_USER, user.constData()) == SSH_OK
        && libssh().ssh_options_set(ssh, SSH_OPTIONS_TIMEOUT, &seconds) == SSH_OK
        && libssh().ssh_options_set(ssh, SSH_OPTIONS_PROCESS_CONFIG, &no) == SSH_OK
        && libssh().ssh_options_set(ssh, SSH_OPTIONS_KNOWNHOSTS, "/dev/null") == SSH_OK
        && libssh().ssh_options_set(ssh, SSH_OPTIONS_GLOBAL_KNOWNHOSTS, "/dev/null") == SSH_OK
        && libssh().ssh_options_set(ssh, SSH_OPTIONS_KEY_EXCHANGE, keyExchanges) == SSH_OK
        && libssh().ssh_options_set(ssh, SSH_OPTIONS_HOSTKEYS, hostKeys) == SSH_OK
        && libssh().ssh_options_set(ssh, SSH_OPTIONS_HMAC_C_S, macs) == SSH_OK
        && libssh().ssh_options_set(ssh, SSH_OPTIONS_HMAC_S_C, macs) == SSH_OK
        && libssh().ssh_options_set(ssh, SSH_OPTIONS_LOG_VERBOSITY, &verbosity) == SSH_OK;
}

// Hands libssh its copy of our socket; false when it would not take it.
bool handOver(ssh_session ssh, SFTPSession::Socket& socket)
{
    // A duplicate refers to the same socket, so shutting down ours through the cell also ends what
    // libssh does on its copy, while each side keeps a descriptor of its own to close.
    socket.libsshCopy = ::fcntl(socket.own.get(), F_DUPFD_CLOEXEC, 0);
    if (socket.libsshCopy < 0)
        return false;
    const socket_t fd = socket.libsshCopy;
    if (libssh().ssh_options_set(ssh, SSH_OPTIONS_FD, &fd) == SSH_OK)
        return true;
    ::close(socket.libsshCopy);
    // Tells end() that there is no copy left to close.
    socket.libsshCopy = -1;
    return false;
}

// Ends the connection and closes both descriptors. libssh leaves a socket it
// was handed open, unless the connection failed under it, when it closed the
// copy already and shows none.
void end(ssh_session ssh, SFTPSession::Socket& socket)
{
    // Has to be asked before the session is freed. Closing a number libssh had already closed
    // could hit a descriptor opened elsewhere in the meantime.
    const bool libsshHoldsCopy = socket.libsshCopy >= 0 && libssh().ssh_get_fd(ssh) == socket.libsshCopy;
    libssh().ssh_disconnect(ssh);
    libssh().ssh_free(ssh);
    if (libsshHoldsCopy)
        ::close(socket.libsshCopy);
    socket.libsshCopy = -1;
    // Before ours closes, which another socket may then reuse.
    socket.cut->forget();
    socket.own.reset();
}

// libssh hands out a key the caller owns, so it is freed on both outcomes of the comparison.
bool presentsPinnedKey(ssh_session ssh, const QByteArray& pinnedCertificateDer)
{
    ssh_key key = nullptr;
    if (libssh().ssh_get_server_publickey(ssh, &key) != SSH_OK)
        return false;
    const bool matches = SFTPHostKey::matchesCertificate(key, pinnedCertificateDer);
    libssh().ssh_key_free(key);
    return matches;
}

} // namespace

// An open remote file; the session's close ends it, and every use after that fails.
class SFTPSession::Handle {
public:
    // Registers with the session so that its close() can reach this file, and holds the session so
    // that it cannot go first.
    Handle(std::shared_ptr<SFTPSession> session, sftp_file file)
        : session_(std::move(session)), file_(file)
    {
        session_->handles_.insert(this);
    }
    ~Handle()
    {
        // After the session's close() file_ is null, so nothing is sent on a channel already
        // freed. The handle leaves the set before session_ is released, because that release may
        // destroy the session, which walks the set.
        close();
        session_->handles_.remove(this);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    sftp_file file() const { return file_; }
    void close()
    {
        if (file_)
            libssh().sftp_close(file_);
        file_ = nullptr;
    }

private:
    std::shared_ptr<SFTPSession> session_;
    sftp_file file_;
};

// Keeps up to readsInFlight requests of one piece each outstanding within a
// step and takes their answers in the order asked. A short answer is not the
// end of the file: the rest of its piece is asked for again, behind the others.
class SFTPSession::Reader final : public SFTPFileReader {
public:
    Reader(std::shared_ptr<SFTPSession> session, sftp_file file, qint64 limit)
        : handle_(std::move(session), file), limit_(limit), buffer_(size_t(pieceSize))
    {
    }

    // Asks for pieces until the window is full, takes the oldest answer, places it and refills.
    // The loop ends only when no answer is due, which leaves the connection free for other work
    // between steps; a failed read is the exception and ends the reader.
    std::optional<bool> readStep(qint64 stepBytes, const Place& place) override
    {
        sftp_file file = handle_.file();
        if (!file || failed_)
            return std::nullopt;
        // A step covers at least one piece, so even stepBytes of 0 makes progress. With a limit of
        // 100 KiB and steps of 64 KiB, the first step asks for two pieces of 32 KiB, the second
        // for one of 32 and one of 4 KiB.
        const qint64 stepEnd = std::min(limit_, frontier_ + std::max(stepBytes, pieceSize));
        bool placing = true;
        for (;;) {
            while (placing && !ended_ && qint64(inFlight_.size()) < readsInFlight && frontier_ < stepEnd) {
                const auto length = quint32(std::min(pieceSize, stepEnd - frontier_));
                if (!ask(file, frontier_, length))
                    return fail();
                frontier_ += length;
            }
            if (inFlight_.empty())
                break;
            const Request request = inFlight_.front();
            inFlight_.pop_front();
            // A former end of file would make libssh answer 0 without reading the reply.
            libssh().sftp_seek64(file, quint64(frontier_));
            const int got = libssh().sftp_async_read(file, buffer_.data(), request.length, request.id);
            if (got < 0)
                return fail();
            // Nothing new is asked from here on, but the loop goes on to take the answers still
            // due.
            if (got == 0) {
                ended_ = true;
                continue;
            }
            // After a refusal the answers still due are taken, so that none is left waiting.
            if (placing && !place({request.offset, got}, buffer_.data()))
                placing = false;
            // In a file of 40000 bytes the piece at 32768 brings 7232; the remaining 25536 are
            // asked for at offset 40000, and the answer of 0 shows the end. This happens even when
            // ended_ is already set, since a later piece may have met the end first.
            if (placing && quint32(got) < request.length
                && !ask(file, request.offset + got, request.length - quint32(got)))
                return fail();
        }
        // The caller sees the same as for a failed read, but here no answer is outstanding and the
        // connection stays usable.
        if (!placing)
            return std::nullopt;
        // Reaching the limit counts as the end too, so true does not tell a whole file from one
        // cut at limit_.
        return ended_ || frontier_ >= limit_;
    }

private:
    struct Request {
        quint32 id;
        qint64 offset;
        quint32 length;
    };

    bool ask(sftp_file file, qint64 offset, quint32 length)
    {
        // The request starts at the file handle's own position, which is shared by all requests; a
        // remainder lies behind frontier_, so the seek is needed each time.
        libssh().sftp_seek64(file, quint64(offset));
        const int id = libssh().sftp_async_read_begin(file, length);
        if (id < 0)
            return false;
        inFlight_.push_back({quint32(id), offset, length});
        return true;
    }

    // A failed read leaves the connection in doubt: nothing more is asked of it here.
    std::optional<bool> fail()
    {
        failed_ = true;
        return std::nullopt;
    }

    Handle handle_;
    qint64 limit_;
    // The first byte not yet asked for; the rests of short answers do not move it.
    qint64 frontier_ = 0;
    std::deque<Request> inFlight_;
    // One piece is enough, because an answer is placed before the next one overwrites it. `place`
    // must be done with the bytes when it returns.
    std::vector<char> buffer_;
    bool ended_ = false;
    bool failed_ = false;
};

// Reads through a single request at a time, unlike Reader, so nothing is in flight between calls.
class SFTPSession::RandomFile final : public SFTPRandomFile {
public:
    RandomFile(std::shared_ptr<SFTPSession> session, sftp_file file, qint64 size)
        : handle_(std::move(session), file), size_(size)
    {
    }

    qint64 size() const override { return size_; }

    qint64 readAt(qint64 offset, char* into, qint64 length) override
    {
        sftp_file file = handle_.file();
        // A negative offset is refused before the cast, which would turn it into a huge position.
        if (!file || offset < 0 || libssh().sftp_seek64(file, quint64(offset)) != 0)
            return -1;
        // Returns at most 32 KiB however much was wanted, so a caller that needs more reads again
        // from offset plus the count; 0 is the end of the file.
        const ssize_t got = libssh().sftp_read(file, into, size_t(std::min(length, SFTPFileReader::pieceSize)));
        return got < 0 ? -1 : qint64(got);
    }

private:
    Handle handle_;
    qint64 size_;
};

SFTPConnectResult SFTPSession::connect(const SFTPResolvedMount& mount, const QByteArray& pinnedCertificateDer,
                                       std::shared_ptr<SocketCell> cut, std::chrono::seconds timeout)
{
    if (!LibsshLibrary::get())
        return {};
    Socket socket {.cut = std::move(cut)};
    // The timeout bounds the dial alone; configure() gives libssh the same amount again.
    socket.own = dialSFTPServer(mount.host, quint16(mount.port), *socket.cut, timeout);
    if (!socket.own.valid()) {
        qCInfo(logSFTP) << "SFTP server not reached on port" << mount.port;
        return {};
    }
    ssh_session ssh = libssh().ssh_new();
    if (!ssh) {
        // As in end(), the cell forgets the socket before it is closed, here by the return.
        socket.cut->forget();
        return {};
    }
    // Frees the session and both descriptors, so `ssh` must not be used afterwards.
    const auto refuse = [ssh, &socket](SFTPConnectError error) {
        end(ssh, socket);
        return SFTPConnectResult {.error = error};
    };
    if (!configure(ssh, mount, timeout) || !handOver(ssh, socket) || libssh().ssh_connect(ssh) != SSH_OK) {
        qCInfo(logSFTP) << "SFTP server on port" << mount.port << "did not complete the handshake";
        return refuse(SFTPConnectError::unreachable);
    }
    // The handshake has shown that the server holds the key it presents; this ties that key to the
    // certificate. It has to come before the login, or the password would go to a server not yet
    // identified.
    if (!presentsPinnedKey(ssh, pinnedCertificateDer)) {
        qCWarning(logSFTP) << "SFTP server refused: its host key is not the pinned certificate's";
        return refuse(SFTPConnectError::untrustedHostKey);
    }
    if (libssh().ssh_userauth_password(ssh, nullptr, mount.password.toUtf8().constData()) != SSH_AUTH_SUCCESS) {
        qCInfo(logSFTP) << "SFTP login refused";
        return refuse(SFTPConnectError::loginRefused);
    }
    sftp_session sftp = libssh().sftp_new(ssh);
    if (!sftp || libssh().sftp_init(sftp) != SSH_OK) {
        // The channel goes first, as refuse() frees the session it runs on.
        if (sftp)
            libssh().sftp_free(sftp);
        return refuse(SFTPConnectError::noSFTPChannel);
    }
    qCInfo(logSFTP) << "SFTP session open:" << libssh().ssh_get_kex_algo(ssh) << libssh().ssh_get_cipher_in(ssh);
    return {.connection = std::make_shared<SFTPSession>(ssh, sftp, std::move(socket))};
}

SFTPSession::SFTPSession(ssh_session ssh, sftp_session sftp, Socket socket)
    : ssh_(ssh), sftp_(sftp), socket_(std::move(socket))
{
}

// Open files each hold a shared pointer to the session, so none is left in handles_ here.
SFTPSession::~SFTPSession()
{
    close();
}

std::optional<QList<SFTPDirEntry>> SFTPSession::list(const QString& path)
{
    if (!sftp_)
        return std::nullopt;
    sftp_dir dir = libssh().sftp_opendir(sftp_, path.toUtf8().constData());
    if (!dir)
        return std::nullopt;
    QList<SFTPDirEntry> entries;
    while (sftp_attributes attributes = libssh().sftp_readdir(sftp_, dir)) {
        entries.append(SFTPPhotoListing::dirEntry(*attributes));
        libssh().sftp_attributes_free(attributes);
    }
    // sftp_readdir gives null at the end and on an error alike; only this tells them apart, and it
    // must be asked before the folder is closed. A listing that broke off is reported as nothing
    // rather than passed on as complete.
    const bool complete = libssh().sftp_dir_eof(dir) == 1;
    libssh().sftp_closedir(dir);
    if (!complete)
        return std::nullopt;
    return entries;
}

std::unique_ptr<SFTPFileReader> SFTPSession::openForReading(const QString& path, qint64 limit)
{
    if (!sftp_)
        return nullptr;
    sftp_file file = libssh().sftp_open(sftp_, path.toUtf8().constData(), O_RDONLY, 0);
    if (!file)
        return nullptr;
    return std::make_unique<Reader>(shared_from_this(), file, limit);
}

std::unique_ptr<SFTPRandomFile> SFTPSession::openForRandomReading(const QString& path)
{
    if (!sftp_)
        return nullptr;
    sftp_file file = libssh().sftp_open(sftp_, path.toUtf8().constData(), O_RDONLY, 0);
    if (!file)
        return nullptr;
    // Stays -1 when the server reports no size; the file can be read all the same.
    qint64 size = -1;
    if (sftp_attributes attributes = libssh().sftp_fstat(file)) {
        if (attributes->flags & SSH_FILEXFER_ATTR_SIZE)
            size = qint64(std::min<uint64_t>(attributes->size, uint64_t(std::numeric_limits<qint64>::max())));
        libssh().sftp_attributes_free(attributes);
    }
    return std::make_unique<RandomFile>(shared_from_this(), file, size);
}

bool SFTPSession::isConnected() const
{
    // After close() sftp_ is null, and the check keeps the freed session from being asked.
    return sftp_ && libssh().ssh_is_connected(ssh_) == 1;
}

// Goes from the inside out: the files need the channel to close, and the channel needs the
// connection. Handle::close() leaves the set alone, so walking it is sound, and the pointers set
// to null make a second call do nothing.
void SFTPSession::close()
{
    for (Handle* handle : std::as_const(handles_))
        handle->close();
    if (sftp_)
        libssh().sftp_free(sftp_);
    sftp_ = nullptr;
    if (ssh_)
        end(ssh_, socket_);
    ssh_ = nullptr;
}

} // namespace nimbrel
