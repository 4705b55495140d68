#include "transport/DeviceTransport.h"

namespace nimbrel {

DeviceTransport::DeviceTransport(QObject* parent)
    : QObject(parent)
{
    // Queued connections across threads carry events by value.
    qRegisterMetaType<DeviceEvent>();
}

QCoro::Task<std::optional<QUrl>> DeviceTransport::fullResolutionPhoto(QString)
{
    co_return std::nullopt;
}

} // namespace nimbrel
