#include "app/SendToPhoneService.h"

#include "app/BusNames.h"
#include "base/Text.h"
#include "hub/ConnectionService.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace nimbrel {

std::optional<SendToPhonePayload> sendToPhonePayload(const QStringList& files, const QString& text)
{
    QList<QUrl> urls;
    for (const QString& file : files) {
        const QUrl url = file.startsWith(u'/') ? QUrl::fromLocalFile(file) : QUrl(file, QUrl::StrictMode);
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isAbsolute())
            urls.append(url);
    }
    if (!urls.isEmpty())
        return urls;
    const QString trimmed = text::trimmed(text);
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

SendToPhoneService::SendToPhoneService(QObject* face, QDBusConnection bus, std::function<ConnectionService*()> hub)
    : QDBusAbstractAdaptor(face)
    , bus_(std::move(bus))
    , hub_(std::move(hub))
{
}

QString SendToPhoneService::failureText(Failure failure)
{
    switch (failure) {
    case Failure::nothingToSend:
        return QCoreApplication::translate("SendToPhone", "There was no file, text, or link to send to your phone.");
    case Failure::notReady:
        return QCoreApplication::translate("SendToPhone", "Nimbrel isn't ready yet - try again in a moment.");
    }
    return {};
}

std::optional<SendToPhoneService::Failure> SendToPhoneService::send(const QStringList& files, const QString& text)
{
    const std::optional<SendToPhonePayload> payload = sendToPhonePayload(files, text);
    if (!payload)
        return Failure::nothingToSend;
    ConnectionService* hub = hub_();
    if (!hub)
        return Failure::notReady;
    if (const auto* urls = std::get_if<QList<QUrl>>(&*payload))
        hub->sendFiles(*urls);
    else
        hub->shareText(std::get<QString>(*payload));
    return std::nullopt;
}

void SendToPhoneService::SendToPhone(const QStringList& files, const QString& text, const QDBusMessage& call)
{
    const std::optional<Failure> failure = send(files, text);
    if (!failure)
        return;
    const QString name = *failure == Failure::nothingToSend ? QStringLiteral("NothingToSend") : QStringLiteral("NotReady");
    call.setDelayedReply(true);
    bus_.send(call.createErrorReply(bus_names::errorPrefix + name, failureText(*failure)));
}

} // namespace nimbrel
