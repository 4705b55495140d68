// A file name chosen by the phone, made safe for this computer.
#include "FuzzSupport.h"

#include "protocol/IncomingFileShare.h"

using namespace nimbrel;

// The limit of 200 counts UTF-8 bytes, not characters: 100 characters of three bytes each make 300
// and must be shortened. A safe name passes through both cleaning functions unchanged, so cleaning
// it again does no harm.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString given = QString::fromUtf8(fuzz::bytes(data, size));
    const QString safe = IncomingFileShare::safeFileName(given);
    fuzz::require(!safe.isEmpty() && !safe.startsWith(u'.') && safe.toUtf8().size() <= 200);
    fuzz::require(!safe.contains(u'/') && !safe.contains(u'\\') && !safe.contains(QStringLiteral("..")));
    fuzz::require(IncomingFileShare::cleanedFileName(safe) == safe);
    fuzz::require(IncomingFileShare::safeFileName(safe) == safe);

    // The second name avoids the first, and the third must avoid both, so a numbering that always
    // gave the same alternative would fail.
    const QStringList taken {safe, IncomingFileShare::uniqueFileName(safe, {safe})};
    fuzz::require(taken[1] != safe);
    fuzz::require(!taken.contains(IncomingFileShare::uniqueFileName(safe, taken)));
    return 0;
}
