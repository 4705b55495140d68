// A contact card from the phone, read as the contacts answer hands it over.
#include "state/VCardParser.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)nimbrel::parseVCard(text);
    return 0;
}
