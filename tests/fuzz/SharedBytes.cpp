// Bytes shared with quaylet, from a file or standard input, made into the
// text it sends: the cut at the end of what was read, UTF-8 or Latin-1,
// 8000 characters at most, trimmed.
#include "FuzzSupport.h"

#include "base/Text.h"
#include "quaylet/SharedText.h"

using namespace nimbrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte says whether the file went on past these bytes.
    const bool cut = (data[0] & 1) != 0;
    const QByteArray given = fuzz::bytes(data + 1, size - 1);

    const QByteArrayView whole = shared_text::withoutCutSequence(given);
    fuzz::require(whole.size() <= given.size() && whole.size() >= given.size() - 3);
    fuzz::require(given.startsWith(whole));

    const std::optional<QString> decoded = shared_text::decoded(given);
    fuzz::require(decoded.has_value() == !given.contains('\0'));
    if (decoded && decoded->size() != given.size())
        fuzz::require(decoded->toUtf8() == given || given.startsWith("\xef\xbb\xbf"));

    for (const std::optional<QString>& text : {shared_text::fileText(given, cut), shared_text::inputText(given)}) {
        if (!text)
            continue;
        fuzz::require(!text->isEmpty() && text::trimmed(*text) == *text);
        fuzz::require(!text->contains(QChar(0)));
    }
    if (const std::optional<QString> file = shared_text::fileText(given, cut)) {
        fuzz::require(text::graphemeCount(*file) <= shared_text::maxFileCharacters);
        const std::optional<QString> source = shared_text::decoded(cut ? whole : QByteArrayView(given));
        fuzz::require(source && source->contains(*file));
    }
    return 0;
}
