/*
 * Keeps private keys as SEC1 DER files, one per label, at a path derived from the label alone, so
 * saving again replaces the earlier key. A lookup hands out a key only if its public half equals
 * the expected one; a file that does not parse or match counts as absent, one that cannot be
 * opened as unavailable.
 */
#include "platform/linux/KeyFileStore.h"

#include "base/Files.h"

#include <QCryptographicHash>
#include <QFile>

namespace nimbrel {

QString KeyFileStore::pathFor(const QString& label) const
{
    // The first 16 bytes of the hash as 32 hex digits: a name of fixed length, whatever characters
    // the label holds.
    const QByteArray name = QCryptographicHash::hash(label.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return folder_ + u'/' + QString::fromLatin1(name) + QStringLiteral(".key");
}

PrivateKeyStore::Lookup KeyFileStore::find(const QString& label, const QByteArray& publicKey)
{
    QFile file(pathFor(label));
    if (!file.exists())
        return {Found::absent, nullptr};
    if (!file.open(QIODevice::ReadOnly))
        return {Found::unavailable, nullptr};
    auto key = private_key::fromSec1Der(file.readAll());
    if (!key || private_key::publicKeyDer(key.get()) != publicKey)
        return {Found::absent, nullptr};
    return {Found::key, std::move(key)};
}

PrivateKeyStore::Saved KeyFileStore::save(const QString& label, EVP_PKEY* key)
{
    const QByteArray der = private_key::sec1Der(key);
    if (der.isEmpty())
        return Saved::failed;
    if (!files::ensurePrivateFolder(folder_) || !files::writeAtomically(pathFor(label), der))
        return Saved::unavailable;
    return Saved::saved;
}

void KeyFileStore::removeAll(const QString& label)
{
    QFile::remove(pathFor(label));
}

} // namespace nimbrel
