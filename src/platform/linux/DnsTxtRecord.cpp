/*
 * Turns raw TXT strings into a dictionary, splitting each at its first equals sign, so Path=a=b
 * gives the key path with the value a=b.
 */
#include "platform/linux/DnsTxtRecord.h"

namespace nimbrel {

QHash<QString, QString> dnsTxtDictionary(const QList<QByteArray>& strings)
{
    QHash<QString, QString> dictionary;
    for (const QByteArray& string : strings) {
        const qsizetype equals = string.indexOf('=');
        const QByteArray key = equals < 0 ? string : string.left(equals);
        if (key.isEmpty())
            continue;
        const QString lowered = QString::fromUtf8(key).toLower();
        if (!dictionary.contains(lowered))
            dictionary.insert(lowered, equals < 0 ? QString() : QString::fromUtf8(string.mid(equals + 1)));
    }
    return dictionary;
}

} // namespace nimbrel
