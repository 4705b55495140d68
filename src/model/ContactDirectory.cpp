#include "model/ContactDirectory.h"

#include "base/Text.h"

#include <QVarLengthArray>

#include <algorithm>
#include <numeric>

namespace nimbrel {

namespace {

constexpr qsizetype suffixMatchLength = 7;

using NumberBuffer = QVarLengthArray<QChar, 32>;

bool isDroppedSeparator(QChar c)
{
    return c == u' ' || c == u'-' || c == u'(' || c == u')' || c == u'+';
}

// The normalised form of `number`: in `buffer`, or `number` itself when
// nothing is left.
QStringView normalizedInto(QStringView number, NumberBuffer& buffer)
{
    buffer.clear();
    for (QChar c : number) {
        // Zeros before the first kept character are the leading zeros.
        if (isDroppedSeparator(c) || (buffer.isEmpty() && c == u'0'))
            continue;
        buffer.append(c);
    }
    return buffer.isEmpty() ? number : QStringView(buffer.data(), buffer.size());
}

// Below U+0300 (and without CR, which joins a following LF) every code unit is
// one user-perceived character; only other text needs the boundary rules.
qsizetype characterCount(QStringView text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x300 || c == u'\r')
            return text::graphemeCount(text);
    }
    return text.size();
}

// Numbers that can match share this key: short ones match only whole, and
// long ones share their last code units with any number they end with.
size_t bucketHash(QStringView normalized)
{
    const bool matchesAsSuffix = characterCount(normalized) >= suffixMatchLength;
    return qHash(matchesAsSuffix ? normalized.last(suffixMatchLength) : normalized, qGlobalQHashSeed());
}

} // namespace

QString normalizePhoneNumber(const QString& number)
{
    NumberBuffer buffer;
    const QStringView normalized = normalizedInto(number, buffer);
    return normalized.data() == number.data() ? number : normalized.toString();
}

bool normalizedNumbersMatch(QStringView a, QStringView b)
{
    if (a == b)
        return true;
    const qsizetype lengthA = characterCount(a);
    const qsizetype lengthB = characterCount(b);
    if (lengthA < suffixMatchLength || lengthB < suffixMatchLength || lengthA == lengthB)
        return false;
    return lengthA > lengthB ? a.endsWith(b) : b.endsWith(a);
}

bool phoneNumbersMatch(const QString& a, const QString& b)
{
    return normalizedNumbersMatch(normalizePhoneNumber(a), normalizePhoneNumber(b));
}

ContactNumberIndex::ContactNumberIndex(const QList<Contact>& contacts)
{
    for (qsizetype i = 0; i < contacts.size(); ++i) {
        for (const QString& number : contacts[i].numbers) {
            QString normalized = normalizePhoneNumber(number);
            buckets_[bucketHash(normalized)].append({i, std::move(normalized)});
        }
    }
}

std::optional<qsizetype> ContactNumberIndex::firstMatch(QStringView address) const
{
    NumberBuffer buffer;
    const QStringView wanted = normalizedInto(address, buffer);
    const auto bucket = buckets_.constFind(bucketHash(wanted));
    if (bucket == buckets_.constEnd())
        return std::nullopt;
    // Entries are in list order, so the first that matches is the first contact.
    for (const Entry& entry : *bucket) {
        if (normalizedNumbersMatch(wanted, entry.number))
            return entry.contact;
    }
    return std::nullopt;
}

ContactDirectory::ContactDirectory(QList<Contact> contacts)
{
    QList<QString> keys;
    keys.reserve(contacts.size());
    for (const Contact& contact : contacts)
        keys.append(text::canonical(contact.uid));
    QList<qsizetype> order(contacts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return text::compareCodePoints(keys[a], keys[b]) < 0; });
    contacts_.reserve(contacts.size());
    for (qsizetype i : order)
        contacts_.append(std::move(contacts[i]));
    index_ = std::make_shared<const ContactNumberIndex>(contacts_);
}

const Contact* ContactDirectory::contact(QStringView number) const
{
    if (!index_)
        return nullptr;
    const auto position = index_->firstMatch(number);
    return position ? &contacts_[*position] : nullptr;
}

const ContactDirectory& ContactDirectory::demo()
{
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
