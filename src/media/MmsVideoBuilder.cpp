#include "media/MmsVideoBuilder.h"

#include <QCoreApplication>

namespace nimbrel::mms::video {

namespace {
QString tr(const char* text)
{
    return QCoreApplication::translate("Composer", text);
}
} // namespace

QString mp4FileName(const QString& fileName)
{
    return renamed(fileName, QStringLiteral("video"), QStringLiteral(".mp4"));
}

std::optional<QString> errorText(Error error)
{
    switch (error) {
    case Error::cancelled: return std::nullopt;
    case Error::unreadable: return tr("That video couldn't be read.");
    case Error::notAVideo: return tr("That file isn't a video that can be sent.");
    case Error::tooLong: return tr("That video is too long to send as an MMS.  Try a clip under 30 seconds.");
    case Error::tooLarge: return tr("That video is too large to send as an MMS, even after compressing.  Try a shorter clip.");
    case Error::transcodeFailed: return tr("That video couldn't be prepared for sending.  Try a different clip.");
    }
    return std::nullopt;
}

} // namespace nimbrel::mms::video

namespace nimbrel::mms::video {
Result build(const QString&, const std::atomic_bool&, const QString&)
{
    return Error::transcodeFailed;
}
} // namespace nimbrel::mms::video
