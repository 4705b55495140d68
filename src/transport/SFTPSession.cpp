/*
 * Opens a password login through libssh to a server that must hold a pinned certificate's key,
 * then lists folders and reads files over one SFTP channel. connect() checks the key before it
 * sends the password, and hands both libssh handles to the session it returns. A reader shares
 * ownership of its session and also enters itself in readers_. close() walks that set, because
 * file handles have to go before the channel, and the channel before the connection.
 */
#include "transport/SFTPSession.h"

#include "base/Log.h"
#include "transport/SFTPHostKey.h"

#include <QDateTime>

#include <deque>
#include <fcntl.h>

namespace nimbrel {

namespace {

// libssh's defaults without SHA-1 (no group14-sha1 or group1 key exchange, no
// "ssh-rsa" signatures, no hmac-sha1); host keys limited to what a phone's
// certificate can hold.
constexpr const char* keyExchanges = "curve25519-sha256,curve25519-sha256@libssh.org,ecdh-sha2-nistp256,"
                                     "ecdh-sha2-nistp384,ecdh-sha2-nistp521,diffie-hellman-group18-sha512,"
                                     "diffie-hellman-group16-sha512,diffie-hellman-group-exchange-sha256,"
                                     "diffie-hellman-group14-sha256";
constexpr const char* hostKeys = "ecdsa-sha2-nistp256,ecdsa-sha2-nistp384,ecdsa-sha2-nistp521,rsa-sha2-512,"
                                 "rsa-sha2-256";
constexpr const char* macs = "hmac-sha2-256-etm@openssh.com,hmac-sha2-512-etm@openssh.com,hmac-sha2-256,"
                             "hmac-sha2-512";

// Must run before ssh_connect. libssh copies the values it is given, so the locals here may end
// with the call.
bool configure(ssh_session ssh, const SFTPResolvedMount& mount, std::chrono::seconds timeout)
{
    const QByteArray host = mount.host.toUtf8();
    const QByteArray user = mount.user.toUtf8();
    // ssh_options_set reads through an untyped pointer, so these widths have to be the ones libssh
    // expects for the option: unsigned int for the port, long for the timeout, int for NODELAY,
    // bool for PROCESS_CONFIG.
    const unsigned int port = unsigned(mount.port);
    const long seconds = long(timeout.count());
    const int yes = 1;
    const bool no = false;
    // libssh's warnings include routine steps; the outcomes are logged here instead.
    const int verbosity = SSH_LOG_NOLOG;
    // The chain stops at the first option libssh rejects, and connect() then gives up before
    // dialling. With PROCESS_CONFIG off and both known-hosts lists at /dev/null, the user's own
    // ssh files play no part: trust rests on presentsPinnedKey.
    return ssh_options_set(ssh, SSH_OPTIONS_HOST, host.constData()) == SSH_OK
        && ssh_options_set(ssh, SSH_OPTIONS_PORT, &port) == SSH_OK
        && ssh_options_set(ssh, SSH_OPTIONS_USER, user.constData()) == SSH_OK
        && ssh_options_set(ssh, SSH_OPTIONS_TIMEOUT, &seconds) == SSH_OK
        // Without it delayed acknowledgements stall the pipelined reads.
        && ssh_options_set(ssh, SSH_OPTIONS_NODELAY, &yes) == SSH_OK
        && ssh_options_set(ssh, SSH_OPTIONS_PROCESS_CONFIG, &no) == SSH_OK
        && ssh_options_set(ssh, SSH_OPTIONS_KNOWNHOSTS, "/dev/null") == SSH_OK
        && ssh_options_set(ssh, SSH_OPTIONS_GLOBAL_KNOWNHOSTS, "/dev/null") == SSH_OK
        && ssh_options_set(ssh, SSH_OPTIONS_KEY_EXCHANGE, keyExchanges) == SSH_OK
        && ssh_options_set(ssh, SSH_OPTIONS_HOSTKEYS, hostKeys) == SSH_OK
        && ssh_options_set(ssh, SSH_OPTIONS_HMAC_C_S, macs) == SSH_OK
        && ssh_options_set(ssh, SSH_OPTIONS_HMAC_S_C, macs) == SSH_OK
        && ssh_options_set(ssh, SSH_OPTIONS_LOG_VERBOSITY, &verbosity) == SSH_OK;
}

// Needs a connected session. The key handle belongs to the caller, so the answer is kept aside
// until the key is freed.
bool presentsPinnedKey(ssh_session ssh, const QByteArray& pinnedCertificateDer)
{
    ssh_key key = nullptr;
    if (ssh_get_server_publickey(ssh, &key) != SSH_OK)
        return false;
    const bool matches = SFTPHostKey::matchesCertificate(key, pinnedCertificateDer);
    ssh_key_free(key);
    return matches;
}

// The server marks with flags which attributes it sent; a field whose flag is missing keeps the
// default of SFTPDirEntry.
SFTPDirEntry entryOf(const sftp_attributes_struct& attributes)
{
    SFTPDirEntry entry {.name = QString::fromUtf8(attributes.name)};
    // The wire size is unsigned: anything above the largest qint64 would turn negative, so it is
    // capped there.
    if (attributes.flags & SSH_FILEXFER_ATTR_SIZE)
        entry.byteSize = qint64(std::min<uint64_t>(attributes.size, uint64_t(std::numeric_limits<qint64>::max())));
    if (attributes.flags & SSH_FILEXFER_ATTR_ACMODTIME)
        entry.modifiedAt = QDateTime::fromSecsSinceEpoch(qint64(attributes.mtime), Qt::UTC);
    if (attributes.flags & SSH_FILEXFER_ATTR_PERMISSIONS) {
        // The top four bits of a POSIX mode hold the file type. A folder with mode 040755 is
        // 0x41ED, and masking leaves 0x4000.
        entry.isDirectory = (attributes.permissions & 0xF000) == 0x4000;
        entry.isSymlink = (attributes.permissions & 0xF000) == 0xA000;
    }
    return entry;
}

} // namespace

// Keeps readsInFlight requests of one piece each outstanding and takes their
// answers in the order asked (libssh loses answers that wait for a later
// one). A short answer is not the end of the file: the rest of its piece is
// asked for again, behind the others.
class SFTPSession::Reader final : public SFTPFileReader {
public:
    // Takes over the open file handle. The session keeps a bare pointer to this reader, which is
    // why the destructor has to take it out again.
    Reader(std::shared_ptr<SFTPSession> session, sftp_file file, qint64 limit)
        : session_(std::move(session)), file_(file), limit_(limit)
    {
        session_->readers_.insert(this);
    }
    ~Reader() override
    {
        closeFile();
        session_->readers_.remove(this);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    std::optional<SFTPPiece> read(char* into) override
    {
        if (!file_)
            return std::nullopt;
        // Tops up the queue before waiting for an answer. With a limit of 81920 and room for three
        // requests, it asks for 32768 bytes at 0, 32768 at 32768 and 16384 at 65536.
        while (!ended_ && qint64(inFlight_.size()) < readsInFlight && frontier_ < limit_) {
            const auto length = quint32(std::min(pieceSize, limit_ - frontier_));
            if (!ask(frontier_, length))
                return std::nullopt;
            frontier_ += length;
        }
        while (!inFlight_.empty()) {
            const Request request = inFlight_.front();
            inFlight_.pop_front();
            // A former end of file would make libssh answer 0 without reading the reply.
            sftp_seek64(file_, quint64(frontier_));
            const int got = sftp_async_read(file_, into, request.length, request.id);
            if (got < 0)
                return std::nullopt;
            // An empty answer stops new requests, but the loop goes on draining the queue: the
            // rest of an earlier short read may still be waiting there.
            if (got == 0) {
                ended_ = true;
                continue;
            }
            // If 32768 bytes were asked at 65536 and 20000 came, the other 12768 are asked for at
            // 85536 and the caller gets the 20000 now. Should that request fail, the whole read
            // counts as failed.
            if (quint32(got) < request.length && !ask(request.offset + got, request.length - quint32(got)))
                return std::nullopt;
            return SFTPPiece {request.offset, got};
        }
        return SFTPPiece {frontier_, 0};
    }

    // Called by the destructor and by the session's close(), in either order. The null handle
    // makes a second call harmless and later reads fail.
    void closeFile()
    {
        if (file_)
            sftp_close(file_);
        file_ = nullptr;
    }

private:
    struct Request {
        quint32 id;
        qint64 offset;
        quint32 length;
    };

    // libssh takes a request's offset from the handle's position, hence the seek first. The
    // request joins the back of the queue, which keeps the queue in the order asked.
    bool ask(qint64 offset, quint32 length)
    {
        sftp_seek64(file_, quint64(offset));
        const int id = sftp_async_read_begin(file_, length);
        if (id < 0)
            return false;
        inFlight_.push_back({quint32(id), offset, length});
        return true;
    }

    std::shared_ptr<SFTPSession> session_;
    sftp_file file_;
    qint64 limit_;
    // The first byte not yet asked for, not the first one missing; re-asking the rest of a short
    // read leaves it alone.
    qint64 frontier_ = 0;
    std::deque<Request> inFlight_;
    bool ended_ = false;
};

SFTPConnectResult SFTPSession::connect(const SFTPResolvedMount& mount, const QByteArray& pinnedCertificateDer,
                                       std::chrono::seconds timeout)
{
    ssh_session ssh = ssh_new();
    if (!ssh)
        return {};
    // Every failure after ssh_new leaves through here, so the handle is freed once and the caller
    // gets no connection.
    const auto refuse = [ssh](SFTPConnectError error) {
        ssh_disconnect(ssh);
        ssh_free(ssh);
        return SFTPConnectResult {.error = error};
    };
    if (!configure(ssh, mount, timeout) || ssh_connect(ssh) != SSH_OK) {
        qCInfo(logSFTP) << "SFTP server not reached on port" << mount.port;
        return refuse(SFTPConnectError::unreachable);
    }
    if (!presentsPinnedKey(ssh, pinnedCertificateDer)) {
        qCWarning(logSFTP) << "SFTP server refused: its host key is not the pinned certificate's";
        return refuse(SFTPConnectError::untrustedHostKey);
    }
    // The null user name makes libssh use the one set in configure().
    if (ssh_userauth_password(ssh, nullptr, mount.password.toUtf8().constData()) != SSH_AUTH_SUCCESS) {
        qCInfo(logSFTP) << "SFTP login refused";
        return refuse(SFTPConnectError::loginRefused);
    }
    sftp_session sftp = sftp_new(ssh);
    // A channel whose start failed is freed first, since refuse() frees the connection under it.
    if (!sftp || sftp_init(sftp) != SSH_OK) {
        if (sftp)
            sftp_free(sftp);
        return refuse(SFTPConnectError::noSFTPChannel);
    }
    qCInfo(logSFTP) << "SFTP session open:" << ssh_get_kex_algo(ssh) << ssh_get_cipher_in(ssh);
    return {.connection = std::make_shared<SFTPSession>(ssh, sftp)};
}

SFTPSession::SFTPSession(ssh_session ssh, sftp_session sftp)
    : ssh_(ssh), sftp_(sftp)
{
}

// No reader can be left by now, as each one holds a shared pointer to the session.
SFTPSession::~SFTPSession()
{
    close();
}

std::optional<QList<SFTPDirEntry>> SFTPSession::list(const QString& path)
{
    if (!sftp_)
        return std::nullopt;
    sftp_dir dir = sftp_opendir(sftp_, path.toUtf8().constData());
    if (!dir)
        return std::nullopt;
    QList<SFTPDirEntry> entries;
    while (sftp_attributes attributes = sftp_readdir(sftp_, dir)) {
        entries.append(entryOf(*attributes));
        sftp_attributes_free(attributes);
    }
    // sftp_readdir returns null at the end and on an error alike; only this tells them apart, and
    // it must be asked before the folder is closed. A partial list is dropped.
    const bool complete = sftp_dir_eof(dir) == 1;
    sftp_closedir(dir);
    if (!complete)
        return std::nullopt;
    return entries;
}

std::unique_ptr<SFTPFileReader> SFTPSession::openForReading(const QString& path, qint64 limit)
{
    if (!sftp_)
        return nullptr;
    sftp_file file = sftp_open(sftp_, path.toUtf8().constData(), O_RDONLY, 0);
    if (!file)
        return nullptr;
    // shared_from_this needs the session to be owned by a shared_ptr, as connect() creates it.
    return std::make_unique<Reader>(shared_from_this(), file, limit);
}

bool SFTPSession::isConnected() const
{
    return sftp_ && ssh_is_connected(ssh_) == 1;
}

// May run more than once, as the destructor calls it again. The readers stay in the set and remove
// themselves when they are destroyed.
void SFTPSession::close()
{
    for (Reader* reader : std::as_const(readers_))
        reader->closeFile();
    if (sftp_)
        sftp_free(sftp_);
    sftp_ = nullptr;
    if (ssh_) {
        ssh_disconnect(ssh_);
        ssh_free(ssh_);
    }
    ssh_ = nullptr;
}

} // namespace nimbrel
