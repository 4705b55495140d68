// The JSON files kept per phone (contacts, the known senders, the photo
// import mark), read from disk as whatever the file now holds: reading never
// fails on the file, and what is read writes back and reads as itself.
#include "FuzzSupport.h"

#include "state/ContactDirectoryFile.h"
#include "state/KnownSendersFile.h"
#include "state/PerDeviceFile.h"
#include "state/PhotoImportMarksFile.h"


using namespace nimbrel;

namespace {

const QString device = QStringLiteral("0123456789abcdef0123456789abcdef");

QString folder(const char* name)
{
    const QString path = fuzz::scratchFolder().path() + u'/' + QString::fromLatin1(name);
    QDir().mkpath(path);
    return path;
}

template <typename Load, typename Save>
void requireStable(const QString& at, const QByteArray& content, Load load, Save save)
{
    perDeviceFile::write(at, device, content);
    const auto first = load(device, at);
    save(first, device, at);
    fuzz::require(load(device, at) == first);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString contacts = folder("contacts");
    static const QString photos = folder("photos");
    static const QString senders = folder("senders");
    const QByteArray content = fuzz::bytes(data, size);
    requireStable(contacts, content, ContactDirectoryFile::load, ContactDirectoryFile::save);
    requireStable(photos, content, PhotoImportMarksFile::load, PhotoImportMarksFile::save);
    perDeviceFile::write(senders, device, content);
    if (const auto log = KnownSendersFile::load(device, senders)) {
        KnownSendersFile::save(*log, device, senders);
        fuzz::require(KnownSendersFile::load(device, senders) == log);
    }
    return 0;
}
