/*
 * Builds a message's text key from the phone's id when there is one, and otherwise from its date,
 * body digest and type.
 */
#include "model/MessageKey.h"

#include <QCryptographicHash>

namespace nimbrel {

QString messageKey(const MessageKeyFields& fields)
{
    if (fields.id)
        return (fields.isMms ? QStringLiteral("mms:") : QStringLiteral("id:")) + QString::number(*fields.id);
    // An absent body and an empty one give the same digest.
    const QByteArray digest =
        QCryptographicHash::hash(fields.body.value_or(QString()).toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("syn:%1:%2:%3")
        .arg(QString::number(fields.date), QString::fromLatin1(digest), QString::number(fields.type.value_or(0)));
}

} // namespace nimbrel
