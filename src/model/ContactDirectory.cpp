/*
 * Finds the contact that a phone number belongs to. Numbers are normalised by dropping separators
 * and leading zeros, then match when equal or when the longer ends with the shorter and both have
 * at least seven characters. ContactNumberIndex hashes the part that matching numbers must share,
 * so a lookup compares only a few candidates. ContactDirectory sorts the contacts first and builds
 * the index last, because the index refers to contacts by their position in the sorted list.
 */
#include "model/ContactDirectory.h"

#include "base/Text.h"

#include <QVarLengthArray>

#include <algorithm>
#include <numeric>

namespace nimbrel {

namespace {

// Used by both the matching rule and the hash key. If the two used different lengths, numbers that
// match could land under different keys and be missed.
constexpr qsizetype suffixMatchLength = 7;
// The top bit of a slot's length, set when the number has characters of more than one code unit.
// The other 31 bits hold the length.
constexpr quint32 severalUnitCharacters = 0x8000'0000;

bool isDroppedSeparator(char16_t c)
{
    // One bit for each separator, all of which have codes below 64. The range test comes first
    // because shifting a 64-bit value by 64 or more is undefined.
    constexpr quint64 separators = (1ULL << u' ') | (1ULL << u'-') | (1ULL << u'(') | (1ULL << u')') | (1ULL << u'+');
    return c < 64 && ((separators >> c) & 1) != 0;
}

// Below U+0300 (and without CR, which joins a following LF) every code unit is
// one user-perceived character; only other text needs the boundary rules.
bool isOneCharacter(char16_t c)
{
    return c < 0x300 && c != u'\r';
}

qsizetype characterCount(QStringView text)
{
    const bool simple = std::all_of(text.utf16(), text.utf16() + text.size(), isOneCharacter);
    return simple ? text.size() : text::graphemeCount(text);
}

// A number's normalised form and its length in characters, made without
// allocating for numbers of usual length.
class NormalizedNumber {
public:
    // Turns "+44 (0)20 7946-0832" into "4402079460832": only zeros before the first kept character
    // go, so the inner one stays. When nothing is left, as for "+0", the text is a view of the
    // caller's number, which must then outlive this object.
    explicit NormalizedNumber(QStringView number)
    {
        // Sized for the whole input up front, so the writes below cannot run past the end and the
        // buffer does not move under the pointers.
        buffer_.resize(number.size());
        const char16_t* in = number.utf16();
        const char16_t* const end = in + number.size();
        // Zeros before the first kept character are the leading zeros.
        while (in != end && (isDroppedSeparator(*in) || *in == u'0'))
            ++in;
        char16_t* const begin = buffer_.data();
        char16_t* out = begin;
        char16_t highest = 0;
        bool carriageReturn = false;
        for (; in != end; ++in) {
            const char16_t c = *in;
            if (isDroppedSeparator(c))
                continue;
            *out++ = c;
            highest = std::max(highest, c);
            carriageReturn = carriageReturn || c == u'\r';
        }
        if (out == begin) {
            text_ = number; // nothing left: the number stands as given
            characters_ = characterCount(number);
        } else {
            text_ = QStringView(begin, out - begin);
            const bool simple = highest < 0x300 && !carriageReturn;
            characters_ = simple ? text_.size() : text::graphemeCount(text_);
        }
    }
    // The view usually points into this object's own buffer, so a copy would keep pointing into
    // the original's.
    NormalizedNumber(const NormalizedNumber&) = delete;
    NormalizedNumber& operator=(const NormalizedNumber&) = delete;

    QStringView text() const { return text_; }
    qsizetype characters() const { return characters_; }

private:
    QVarLengthArray<char16_t, 32> buffer_;
    QStringView text_;
    qsizetype characters_ = 0;
};

// Numbers that can match share this key: short ones match only whole, and
// long ones share their last code units with any number they end with.
size_t suffixKey(QStringView normalized, qsizetype characters)
{
    // Seven characters are at least seven code units, so taking the last seven is within range.
    // "442079460832" and "2079460832" both give "9460832" and therefore share a key.
    const QStringView suffix = characters >= suffixMatchLength ? normalized.last(suffixMatchLength) : normalized;
    // Four code units to a word, each word multiplied in, then a final mix:
    // cheap for the seven units of a usual key, and spread in the low bits.
    quint64 hash = quint64(qGlobalQHashSeed()) ^ quint64(suffix.size());
    const char16_t* units = suffix.utf16();
    for (qsizetype start = 0; start < suffix.size(); start += 4) {
        quint64 word = 0;
        for (qsizetype i = start; i < std::min(start + 4, suffix.size()); ++i)
            word = (word << 16) | units[i];
        hash = (hash ^ word) * 0x9e3779b97f4a7c15ULL;
    }
    hash ^= hash >> 32;
    hash *= 0xd6e8feb86659fd93ULL;
    hash ^= hash >> 32;
    return size_t(hash);
}

bool sameUnits(const char16_t* a, const char16_t* b, qsizetype length)
{
    return std::equal(a, a + length, b);
}

// Equal texts match at any length. Otherwise "442079460832" matches "2079460832", because the
// longer ends with the shorter, while two different numbers with the same character count never
// match.
bool matchesNormalized(QStringView a, qsizetype charactersA, QStringView b, qsizetype charactersB)
{
    if (a.size() == b.size() && sameUnits(a.utf16(), b.utf16(), a.size()))
        return true;
    if (charactersA < suffixMatchLength || charactersB < suffixMatchLength || charactersA == charactersB)
        return false;
    const QStringView longer = charactersA > charactersB ? a : b;
    const QStringView shorter = charactersA > charactersB ? b : a;
    // More characters need not mean more code units, so the sizes are compared before the offset
    // is worked out; it would otherwise be negative.
    return shorter.size() <= longer.size()
        && sameUnits(shorter.utf16(), longer.utf16() + (longer.size() - shorter.size()), shorter.size());
}

} // namespace

QString normalizePhoneNumber(const QString& number)
{
    const NormalizedNumber normalized(number);
    // The view still points at the input only when normalising left nothing, and then the original
    // string is returned without a new copy.
    return normalized.text().data() == number.data() ? number : normalized.text().toString();
}

// Expects both numbers already normalised; separators left in them are compared like any other
// character.
bool normalizedNumbersMatch(QStringView a, QStringView b)
{
    return matchesNormalized(a, characterCount(a), b, characterCount(b));
}

bool phoneNumbersMatch(const QString& a, const QString& b)
{
    return normalizedNumbersMatch(normalizePhoneNumber(a), normalizePhoneNumber(b));
}

ContactNumberIndex::ContactNumberIndex(const QList<Contact>& contacts)
{
    qsizetype numbers = 0;
    for (const Contact& contact : contacts)
        numbers += contact.numbers.size();
    // A power of two lets a mask replace the modulo. At least twice as many slots as numbers
    // leaves free ones, which is what ends each probe: 20 numbers need 40 slots and get 64.
    size_t capacity = 16;
    while (capacity < size_t(numbers) * 2)
        capacity *= 2;
    slots_.resize(capacity);

    for (qsizetype i = 0; i < contacts.size(); ++i) {
        for (const QString& number : contacts[i].numbers) {
            const NormalizedNumber normalized(number);
            const size_t key = suffixKey(normalized.text(), normalized.characters());
            const bool simple = normalized.characters() == normalized.text().size();
            // The offset is taken before the number is appended, so it marks where this number
            // starts in the shared text. The upper half of the key is kept as a check, while the
            // low bits choose the slot.
            const Slot slot {.check = quint32(quint64(key) >> 32), .contact = qint32(i), .offset = quint32(numbers_.size()),
                             .length = quint32(normalized.text().size()) | (simple ? 0 : severalUnitCharacters)};
            numbers_.append(normalized.text());
            // Linear probing keeps the slots of one key in insertion, and so list, order.
            size_t at = key & (capacity - 1);
            // A negative contact marks a free slot.
            while (slots_[at].contact >= 0)
                at = (at + 1) & (capacity - 1);
            slots_[at] = slot;
        }
    }
}

std::optional<qsizetype> ContactNumberIndex::firstMatch(QStringView address) const
{
    // Without slots the mask below would wrap round to the largest value and the first access
    // would be out of range.
    if (slots_.empty())
        return std::nullopt;
    const NormalizedNumber normalized(address);
    const size_t key = suffixKey(normalized.text(), normalized.characters());
    const quint32 check = quint32(quint64(key) >> 32);
    const size_t mask = slots_.size() - 1;
    // Numbers that can match share a key, so they lie on this one probe path in list order, and
    // the first hit is the earliest contact in the list. A free slot ends the search.
    for (size_t at = key & mask; slots_[at].contact >= 0; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        // Skips slots of other keys without reading their text.
        if (slot.check != check)
            continue;
        // The flag bit has to be masked off before the value serves as a length.
        const QStringView number = QStringView(numbers_).sliced(slot.offset, slot.length & ~severalUnitCharacters);
        const qsizetype characters = slot.length & severalUnitCharacters ? characterCount(number) : number.size();
        if (matchesNormalized(normalized.text(), normalized.characters(), number, characters))
            return slot.contact;
    }
    return std::nullopt;
}

ContactDirectory::ContactDirectory(QList<Contact> contacts)
{
    QList<QString> keys;
    keys.reserve(contacts.size());
    // Each canonical uid is made once here rather than again in every comparison.
    for (const Contact& contact : contacts)
        keys.append(text::canonical(contact.uid));
    QList<qsizetype> order(contacts.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts positions instead of contacts. Being stable, it keeps contacts with equal keys in the
    // order they were given.
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return text::compareCodePoints(keys[a], keys[b]) < 0; });
    contacts_.reserve(contacts.size());
    // Each position occurs once in the order, so no contact is moved from twice.
    for (qsizetype i : order)
        contacts_.append(std::move(contacts[i]));
    index_ = std::make_shared<const ContactNumberIndex>(contacts_);
}

const Contact* ContactDirectory::contact(QStringView number) const
{
    if (!index_)
        return nullptr;
    const auto position = index_->firstMatch(number);
    // Points into this directory's own list, so it must not be used after the directory is gone.
    return position ? &contacts_[*position] : nullptr;
}

const ContactDirectory& ContactDirectory::demo()
{
    // Built on the first call. Mum's number is also that of the first missed call in the demo
    // telephony state, so looking that call up finds her.
    static const ContactDirectory directory([] {
        const auto sample = [](const char* uid, const char* name, QStringList numbers) {
            return Contact {.uid = QString::fromUtf8(uid), .timestamp = 1, .name = QString::fromUtf8(name),
                            .numbers = std::move(numbers)};
        };
        return QList<Contact> {
            sample("demo-ana", "Ana Souza", {QStringLiteral("+44 7700 900214")}),
            sample("demo-jonas", "Jonas Berg", {QStringLiteral("+44 7700 900356")}),
            sample("demo-leo", "Leo Park", {QStringLiteral("+44 7700 900478")}),
            sample("demo-maya", "Maya Chen", {QStringLiteral("+44 7700 900521"), QStringLiteral("+44 20 7946 0832")}),
            sample("demo-mum", "Mum", {QStringLiteral("+44 7700 900123")}),
            sample("demo-sam", "Sam Okafor", {QStringLiteral("+44 7700 900689")}),
        };
    }());
    return directory;
}

} // namespace nimbrel
