/*
 * Checks the SSH session against a real server: whom it logs in to, how it lists folders and reads
 * files, and that it leaves no descriptor behind. A test mints a certificate, starts the server
 * with its key, and connects with the certificate's DER form as the pin, so pin and host key match
 * unless a second certificate is used. Files are written straight into the server's storage and
 * read back over the connection in steps, each of which hands over pieces with their offsets.
 */
#include "network/SFTPHostKey.h"
#include "network/SFTPSession.h"

#include "support/PhoneSFTPServer.h"
#include "support/StandInPhone.h"
#include "support/TestCertificate.h"
#include "support/Waiting.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <cstring>
#include <future>
#include <gtest/gtest.h>
#include <openssl/pem.h>

#include <fcntl.h>
#include <sys/stat.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;
using nimbrel::testing::PhoneSFTPServer;
using nimbrel::testing::TestCertificate;
using nimbrel::testing::TestKeyKind;

namespace {

// The correct login for the server. Tests that want a refusal change the password in their copy.
SFTPResolvedMount mountOf(const PhoneSFTPServer& server)
{
    return {.host = u"127.0.0.1"_s, .port = server.port(), .user = server.user(), .password = server.password(),
            .roots = {{server.storage(), u"Internal storage"_s}}};
}

// A failed ASSERT leaves only this helper, not the calling test, and needs it to return void.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Reads to the end and puts each piece at its own offset, so the order of arrival does not matter.
// The byte count reveals gaps: a lone piece of 5 bytes at offset 10 makes 15 bytes of buffer but
// only 5 received. Failures come back as text that the comparison with the expected content
// rejects.
QByteArray readAll(SFTPFileReader& reader)
{
    QByteArray all;
    qint64 received = 0;
    const auto place = [&](const SFTPPiece& piece, const char* bytes) {
        // Grows the buffer only for a piece that reaches past its end; an earlier piece that
        // arrives late must not cut it short.
        if (piece.offset + piece.length > all.size())
            all.resize(piece.offset + piece.length, '?');
        std::memcpy(all.data() + piece.offset, bytes, size_t(piece.length));
        received += piece.length;
        return true;
    };
    // Small steps, so that files end within a step and between steps.
    for (;;) {
        // An empty result is a failed read, true the end of the file, and false means that more is
        // to come.
        const auto ended = reader.readStep(5 * SFTPFileReader::pieceSize, place);
        if (!ended)
            return "read failed";
        if (*ended)
            return received == all.size() ? all : "a hole";
    }
}

// This process's descriptors a program it starts would inherit, as device and inode.
QSet<QPair<quint64, quint64>> inheritable()
{
    QSet<QPair<quint64, quint64>> found;
    // QDir::System is needed because sockets and pipes are not regular files and would otherwise
    // be left out.
    for (const QString& entry : QDir(u"/proc/self/fd"_s).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        const int fd = entry.toInt();
        struct stat object {};
        const int flags = ::fcntl(fd, F_GETFD);
        // The descriptor that read the folder is in the list but closed by now, so fcntl fails on
        // it and it is passed over. Device and inode identify the object itself, since a number
        // may be reused for another one.
        if (flags >= 0 && (flags & FD_CLOEXEC) == 0 && ::fstat(fd, &object) == 0)
            found.insert({quint64(object.st_dev), quint64(object.st_ino)});
    }
    return found;
}

// Includes the descriptor that reads the folder. It is there in each count, so only differences
// between counts mean anything.
int openDescriptors()
{
    return int(QDir(u"/proc/self/fd"_s).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot).size());
}

// A macro, because GTEST_SKIP returns from the function it stands in; in a helper it would leave
// only the helper and the test would go on.
#define SKIP_WITHOUT_SSHD()                                                                                  \
    if (const auto reason = PhoneSFTPServer::unavailableReason())                                            \
        GTEST_SKIP() << "no real SFTP server: " << reason->toStdString();

} // namespace

// The pin is compared as SSH itself writes the key: ssh-keygen derives the
// same public key from the private key file.
TEST(SFTPHostKey, WritesTheCertificateKeyAsSSHDoes)
{
    for (const TestKeyKind kind : {TestKeyKind::p256, TestKeyKind::rsa2048}) {
        const TestCertificate certificate = nimbrel::testing::mintCertificate(u"phone"_s, kind);
        nimbrel::testing::TempFolder temp;
        const QString keyFile = temp.file(u"key"_s);
        FILE* file = std::fopen(QFile::encodeName(keyFile).constData(), "w");
        ASSERT_TRUE(file);
        // Written without a passphrase, so ssh-keygen has nothing to ask for.
        PEM_write_PrivateKey(file, certificate.key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(file);
        // ssh-keygen refuses a private key file that other users can read.
        QFile::setPermissions(keyFile, QFile::ReadOwner | QFile::WriteOwner);
        QProcess keygen;
        keygen.start(u"ssh-keygen"_s, {u"-y"_s, u"-f"_s, keyFile});
        ASSERT_TRUE(keygen.waitForFinished(30000));
        // The output is the key type, the key in base64 and perhaps a comment, separated by
        // spaces; the second field is the one compared.
        const QList<QByteArray> publicKey = keygen.readAllStandardOutput().trimmed().split(' ');
        ASSERT_GE(publicKey.size(), 2);
        EXPECT_EQ(SFTPHostKey::publicKeyBlob(certificate.der).toBase64(), publicKey[1]) << publicKey[0].toStdString();
    }
    // Bytes that are no certificate give an empty blob.
    EXPECT_TRUE(SFTPHostKey::publicKeyBlob("not a certificate").isEmpty());
}

TEST(SFTPSession, LogsInOnlyToTheServerThatHoldsThePinnedKey)
{
    SKIP_WITHOUT_SSHD();
    for (const TestKeyKind kind : {TestKeyKind::p256, TestKeyKind::rsa2048}) {
        const TestCertificate phone = nimbrel::testing::mintCertificate(u"phone"_s, kind);
        PhoneSFTPServer server(phone.key);
        ASSERT_TRUE(server.isRunning()) << server.log().toStdString();
        writeFile(server.storage() + u"/a.jpg"_s, "jpeg");

        // Taken before connecting, so that descriptors the test process already had are not blamed
        // on the session.
        const QSet<QPair<quint64, quint64>> inheritableBefore = inheritable();
        const SFTPConnectResult trusted = SFTPSession::connect(mountOf(server), phone.der);
        ASSERT_TRUE(trusted.connection) << int(trusted.error) << server.log().toStdString();
        // A program started while the session lasts holds none of it.
        EXPECT_TRUE(inheritable().subtract(inheritableBefore).isEmpty());
        const auto entries = trusted.connection->list(server.storage());
        ASSERT_TRUE(entries);
        // The four bytes are those of "jpeg" written above. Other entries in the storage do not
        // matter.
        EXPECT_TRUE(std::any_of(entries->begin(), entries->end(),
                                [](const SFTPDirEntry& entry) { return entry.name == u"a.jpg"_s && entry.byteSize == 4; }));

        // Same name and same kind of key, so the refusal can only rest on the key itself.
        const TestCertificate other = nimbrel::testing::mintCertificate(u"phone"_s, kind);
        EXPECT_EQ(SFTPSession::connect(mountOf(server), other.der).error, SFTPConnectError::untrustedHostKey);
        SFTPResolvedMount wrongPassword = mountOf(server);
        wrongPassword.password = u"guess"_s;
        // With the right key and a wrong password the error is a different one, which keeps a bad
        // login apart from a strange server.
        EXPECT_EQ(SFTPSession::connect(wrongPassword, phone.der).error, SFTPConnectError::loginRefused);
    }
}

// However a connection ends, closed here, refused at the key or the login,
// ended by the server under a call (libssh then closes its own copy of the
// socket), or cut while the server has not even greeted it, no descriptor
// stays open.
TEST(SFTPSession, EveryWayAConnectionEndsLeavesNoDescriptorOpen)
{
    SKIP_WITHOUT_SSHD();
    const TestCertificate phone = nimbrel::testing::mintCertificate(u"phone"_s);
    PhoneSFTPServer server(phone.key);
    ASSERT_TRUE(server.isRunning()) << server.log().toStdString();
    // Counted once the server runs, so that what the test holds for the server itself is part of
    // the baseline.
    const int before = openDescriptors();

    const auto closedHere = SFTPSession::connect(mountOf(server), phone.der).connection;
    ASSERT_TRUE(closedHere && closedHere->list(server.storage()));
    // The connection object lives on after this, so the descriptor must go with close() and not
    // only with the destructor.
    closedHere->close();
    EXPECT_EQ(openDescriptors(), before);

    const TestCertificate other = nimbrel::testing::mintCertificate(u"phone"_s);
    EXPECT_EQ(SFTPSession::connect(mountOf(server), other.der).error, SFTPConnectError::untrustedHostKey);
    SFTPResolvedMount wrongPassword = mountOf(server);
    wrongPassword.password = u"guess"_s;
    EXPECT_EQ(SFTPSession::connect(wrongPassword, phone.der).error, SFTPConnectError::loginRefused);
    EXPECT_EQ(openDescriptors(), before);

    const auto endedThere = SFTPSession::connect(mountOf(server), phone.der).connection;
    ASSERT_TRUE(endedThere);
    server.dropConnections();
    // The dropped connection is noticed by the call that uses it, and from then on isConnected()
    // is false.
    EXPECT_FALSE(endedThere->list(server.storage()));
    EXPECT_FALSE(endedThere->isConnected());
    // The owner still closes after the server has ended the connection, and the count must come
    // back to the baseline all the same.
    endedThere->close();
    EXPECT_EQ(openDescriptors(), before);

    server.stopGreeting();
    const auto cut = std::make_shared<SocketCell>();
    // connect() blocks while it waits for the greeting, so it runs on a thread of its own and can
    // be cut from this one.
    auto connecting = std::async(std::launch::async, [&] { return SFTPSession::connect(mountOf(server), phone.der, cut); });
    // Waits until the server holds the connection, so that the cut meets an open socket and not an
    // attempt that has yet to start.
    ASSERT_TRUE(nimbrel::testing::pollUntil([&] { return server.openConnections() == 1; }));
    cut->cancel();
    // The result is collected before the server answers again; in the other order the connection
    // might still succeed.
    const SFTPConnectResult cutShort = connecting.get();
    server.answerAgain();
    EXPECT_FALSE(cutShort.connection);
    // A cut has no error of its own and is reported like a phone that cannot be reached.
    EXPECT_EQ(cutShort.error, SFTPConnectError::unreachable);
    EXPECT_EQ(openDescriptors(), before);
}

// A server that offers only SHA-1 key exchange or host signatures gets no login.
TEST(SFTPSession, RefusesSHA1Algorithms)
{
    SKIP_WITHOUT_SSHD();
    // An RSA key, because the ssh-rsa signature in the second case needs one.
    const TestCertificate phone = nimbrel::testing::mintCertificate(u"phone"_s, TestKeyKind::rsa2048);
    // Each case narrows the server to SHA-1 in one place. The last also fixes the cipher: ciphers
    // with built-in authentication ignore the MAC list, and the connection would succeed without
    // hmac-sha1.
    const QStringList weak[] = {{u"KexAlgorithms diffie-hellman-group14-sha1"_s},
                                {u"HostKeyAlgorithms ssh-rsa"_s, u"PubkeyAcceptedAlgorithms +ssh-rsa"_s},
                                {u"MACs hmac-sha1"_s, u"Ciphers aes128-ctr"_s}};
    for (const QStringList& config : weak) {
        PhoneSFTPServer server(phone.key, config);
        ASSERT_TRUE(server.isRunning()) << server.log().toStdString();
        EXPECT_FALSE(SFTPSession::connect(mountOf(server), phone.der).connection) << config.join(u' ').toStdString();
    }
}

TEST(SFTPSession, ReadsWholeFilesOfEverySize)
{
    SKIP_WITHOUT_SSHD();
    const TestCertificate phone = nimbrel::testing::mintCertificate(u"phone"_s);
    PhoneSFTPServer server(phone.key);
    ASSERT_TRUE(server.isRunning()) << server.log().toStdString();
    const auto connection = SFTPSession::connect(mountOf(server), phone.der).connection;
    ASSERT_TRUE(connection);

    const qint64 piece = SFTPFileReader::pieceSize;
    // Empty, tiny, whole pieces, a piece and a byte, and more than the reads in flight.
    for (const qint64 size : {qint64(0), qint64(1), piece, piece + 1, 3 * piece, 40 * piece + 123}) {
        const QByteArray content = nimbrel::testing::payloadBytes(0, size);
        const QString path = server.storage() + u"/f%1.jpg"_s.arg(size);
        writeFile(path, content);
        // A limit of 1 GiB, far above these sizes, so the file's own end is what stops the
        // reading.
        const auto reader = connection->openForReading(path, 1 << 30);
        ASSERT_TRUE(reader);
        EXPECT_EQ(readAll(*reader), content) << size;
        // A limit ends the file early.
        EXPECT_EQ(readAll(*connection->openForReading(path, 1000)), content.left(1000)) << size;
    }
    EXPECT_FALSE(connection->openForReading(server.storage() + u"/missing.jpg"_s, 100));

    // Two files read in turns on one connection, a step each, as two fetches share a session.
    QByteArray first, second;
    // Makes a receiver for one buffer. As in readAll, the buffer never shrinks, so pieces may come
    // in any order.
    const auto into = [](QByteArray& all) {
        return [&all](const SFTPPiece& piece, const char* bytes) {
            all.resize(std::max(all.size(), qsizetype(piece.offset + piece.length)));
            std::memcpy(all.data() + piece.offset, bytes, size_t(piece.length));
            return true;
        };
    };
    // The last file written by the loop above; its size must stay in that list.
    const QString big = server.storage() + u"/f%1.jpg"_s.arg(40 * piece + 123);
    const auto a = connection->openForReading(big, 1 << 30);
    const auto b = connection->openForReading(big, 1 << 30);
    ASSERT_TRUE(a && b);
    // Steps of 7 and 3 pieces keep the two out of pace. At full steps the first covers 40 pieces
    // in 6 turns and the second in 14, so the second also has to go on alone.
    for (bool aEnded = false, bEnded = false; !aEnded || !bEnded;) {
        const auto stepA = aEnded ? std::optional(true) : a->readStep(7 * piece, into(first));
        const auto stepB = bEnded ? std::optional(true) : b->readStep(3 * piece, into(second));
        ASSERT_TRUE(stepA && stepB);
        aEnded = *stepA;
        bEnded = *stepB;
    }
    EXPECT_EQ(first, nimbrel::testing::payloadBytes(0, 40 * piece + 123));
    EXPECT_EQ(second, first);
    // A missing folder is an error of this one call: the same connection opens a file right after
    // it.
    EXPECT_FALSE(connection->list(server.storage() + u"/missing"_s));

    // After the server ends the connection, reads fail and the connection says so.
    const auto reader = connection->openForReading(server.storage() + u"/f1.jpg"_s, 100);
    ASSERT_TRUE(reader);
    // The file is already open here, so the failure has to come from the read step and not from
    // opening.
    server.dropConnections();
    EXPECT_FALSE(reader->readStep(SFTPFileReader::pieceSize, [](const SFTPPiece&, const char*) { return true; }));
    EXPECT_FALSE(connection->isConnected());
}
