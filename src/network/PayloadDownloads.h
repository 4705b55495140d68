#pragma once

#include "base/OneShot.h"
#include "protocol/KDEPayloadLink.h"
#include "protocol/NetworkPacket.h"
#include "network/LinkTicket.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace nimbrel {

class TransportSession;

// One kind of payload the phone announces for us to fetch.
struct PayloadKind {
    enum class Name { albumArt, notificationIcon, mmsAttachment };
    Name name;
    qint64 maximumBytes;
    QString temporaryPrefix; // hidden, beside the final file until it is checked
    std::optional<QString> (*folder)(const QString& cacheFolder);
    bool mustBeImage;

    static const PayloadKind& albumArt();
    static const PayloadKind& notificationIcon();
    static const PayloadKind& mmsAttachment();
};

// The one way payloads come in from the phone. The phone holds a port for
// each offer for 10 s and, with all 25 taken, loses the packets themselves:
// an offer we want is never turned away for want of a free transfer. At most
// three of a kind run at once; the rest wait their turn while the phone still
// holds them.
class PayloadDownloads {
public:
    static constexpr int transfersPerKind = 3;
    static constexpr std::chrono::seconds offerWindow {10};
    static constexpr int phonePorts = 25;

    // The offer was unusable (size, port, no pin or identity).
    struct Refused {};
    // It waited past the phone's hold, or beyond what the phone can offer at once.
    struct Expired {};
    // The transfer, the folder or the final move failed.
    struct Failed {};
    // The link or generation moved on meanwhile, or the transfers were
    // ended; nothing was kept.
    struct Stale {};
    // Not the image it should have been; deleted.
    struct Rejected {};
    using Outcome = std::variant<QString, Refused, Expired, Failed, Stale, Rejected>;

    explicit PayloadDownloads(TransportSession& session)
        : session_(session)
    {
    }
    PayloadDownloads(const PayloadDownloads&) = delete;
    PayloadDownloads& operator=(const PayloadDownloads&) = delete;

    // Fetches the payload that `packet` announces into the kind's cache
    // folder as `finalName`; answers its path, or why not. The offer's checks
    // run before the first wait, so a caller may rely on a refusal being
    // answered at once.
    QCoro::Task<Outcome> fetch(const PayloadKind& kind, NetworkPacket packet, LinkTicket ticket, QString finalName);

    // `prefix`, a new upper-case UUID, `suffix`: a name no other file has.
    static QString uniqueName(const QString& prefix, const QString& suffix);

    // Ends every transfer and every waiting offer (the phone is dropped).
    void cancelAll();

    // Link timings, shortened by tests.
    PayloadLinkTiming timing;

private:
    enum class Turn { granted, expired, ended };
    struct Waiter {
        std::chrono::nanoseconds until;
        OneShot<Turn> turn;
    };
    struct Lane {
        int running = 0;
        QList<Waiter> waiting;
    };
    QCoro::Task<Turn> takeTurn(PayloadKind::Name kind);
    void releaseTurn(PayloadKind::Name kind);
    QCoro::Task<Outcome> transfer(const PayloadKind& kind, std::unique_ptr<KDEPayloadLink> link, qint64 size,
                                  LinkTicket ticket, QString finalName);

    TransportSession& session_;
    // One per kind; never reallocated, since a turn handed on resumes its waiter at once.
    std::array<Lane, 3> lanes_;
    // The running transfers' links are this module's alone: a transfer still
    // running when the module goes ends with its link and never resumes.
    std::vector<std::unique_ptr<KDEPayloadLink>> links_;
};

} // namespace nimbrel
