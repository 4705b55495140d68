#include "model/MessageAttachment.h"

#include <QCoreApplication>

namespace nimbrel {

QString MessageAttachment::kindLabel(const std::optional<QString>& mime)
{
    if (!mime)
        return QCoreApplication::translate("MessageAttachment", "Attachment");
    const QString lower = mime->toLower();
    if (lower.startsWith(u"image/"))
        return QCoreApplication::translate("MessageAttachment", "Photo");
    if (lower.startsWith(u"video/"))
        return QCoreApplication::translate("MessageAttachment", "Video");
    if (lower.startsWith(u"audio/"))
        return QCoreApplication::translate("MessageAttachment", "Audio");
    if (lower.contains(u"vcard"))
        return QCoreApplication::translate("MessageAttachment", "Contact");
    return QCoreApplication::translate("MessageAttachment", "Attachment");
}

QString MessageAttachment::summary(const QList<std::optional<QString>>& mimes)
{
    if (mimes.isEmpty())
        return kindLabel(std::nullopt);
    if (mimes.size() == 1)
        return kindLabel(mimes.first());
    return QCoreApplication::translate("MessageAttachment", "%n attachments", nullptr, int(mimes.size()));
}

} // namespace nimbrel
