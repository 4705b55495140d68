#pragma once

#include "hub/HubContext.h"
#include "hub/Outbox.h"
#include "hub/SendOutcome.h"
#include "platform/DesktopClipboard.h"

#include <QUrl>

namespace nimbrel {

// Links, texts, clipboard text and files that go from this computer to the phone.
class Sharing {
public:
    static constexpr qint64 maxClipboardBytes = 1'000'000;
    static constexpr qint64 maxFileBytes = 8'589'934'592; // 8 GiB
    static constexpr QLatin1String autoSendKey {"clipboardAutoSendToPhone"};

    Sharing(HubContext& hub, Outbox& outbox);

    QCoro::Task<std::optional<bool>> sendToPhone(QString text);
    QCoro::Task<bool> copyToPhoneClipboard(QString text);
    QCoro::Task<std::optional<bool>> sendText(QString text, QString address);
    // Queued when the phone does not take it now.
    QCoro::Task<SendOutcome> shareText(QString text);
    // A copy made on this computer, sent when the setting allows and it is
    // new to the phone; concealed copies and copied files never go.
    QCoro::Task<> sendDesktopClipboard(ClipboardContent content);
    // Files and folders (expanded on the worker), one after another.
    QCoro::Task<> sendFiles(QList<QUrl> urls);

private:
    QCoro::Task<bool> sendFile(QString path);
    void postShareOutcome(ShareOutcomeReason reason, qint64 count);

    HubContext& hub_;
    Outbox& outbox_;
};

} // namespace nimbrel
