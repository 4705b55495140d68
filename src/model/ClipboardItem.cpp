/*
 * Sorts clipboard text into kinds by simple checks of its shape, and shortens an item's content to
 * one line for display.
 */
#include "model/ClipboardItem.h"

#include "base/Text.h"

namespace nimbrel {

template <>
QString rawText<ClipboardKind>(ClipboardKind kind)
{
    switch (kind) {
    case ClipboardKind::text: return QStringLiteral("text");
    case ClipboardKind::link: return QStringLiteral("link");
    case ClipboardKind::phoneNumber: return QStringLiteral("phoneNumber");
    case ClipboardKind::email: return QStringLiteral("email");
    }
    return {};
}

template <>
std::optional<ClipboardKind> fromRawText<ClipboardKind>(QStringView text)
{
    return caseWithRawText(text, allClipboardKinds);
}

namespace {

bool looksLikeEmail(QStringView text)
{
    if (text::containsWhiteSpace(text) || text.count(u'@') != 1)
        return false;
    const qsizetype at = text.indexOf(u'@');
    if (at == 0)
        return false;
    const QStringView domain = text.sliced(at + 1);
    return domain.contains(u'.') && !domain.startsWith(u'.') && !domain.endsWith(u'.');
}

bool looksLikePhoneNumber(QStringView text)
{
    if (text.isEmpty())
        return false;
    const QStringView allowed = u"0123456789+-() .";
    qsizetype digits = 0;
    for (QChar c : text) {
        if (!allowed.contains(c))
            return false;
        if (c.isDigit())
            ++digits;
    }
    // Separators are allowed but not counted: +44 20 7946 0321 has 12 digits and passes. One
    // character outside the allowed set rejects the whole text.
    return digits >= 7 && digits <= 15;
}

} // namespace

ClipboardKind classifyClipboardText(QStringView text)
{
    const QString trimmed = text::trimmed(text);
    const QString lower = trimmed.toLower();
    if (lower.startsWith(u"http://") || lower.startsWith(u"https://") || lower.startsWith(u"www."))
        return ClipboardKind::link;
    if (looksLikeEmail(trimmed))
        return ClipboardKind::email;
    if (looksLikePhoneNumber(trimmed))
        return ClipboardKind::phoneNumber;
    return ClipboardKind::text;
}

QString ClipboardItem::oneLine(qsizetype limit) const
{
    const QString joined = text::splitAtWhiteSpace(content).join(u' ');
    if (text::graphemeCount(joined) <= limit)
        return joined;
    // The limit counts user-perceived characters, not code units. Spaces at the cut are dropped
    // before the ellipsis: "ab cd" with limit 3 keeps "ab " and becomes "ab…".
    QString kept = text::leftGraphemes(joined, limit);
    while (kept.endsWith(u' ') || kept.endsWith(u'\t'))
        kept.chop(1);
    return kept + u'\u2026';
}

} // namespace nimbrel
