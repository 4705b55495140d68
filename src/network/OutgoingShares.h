#pragma once

#include "model/ShareTarget.h"
#include "protocol/KDEUploadLink.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

namespace nimbrel {

class TransportSession;

// What this computer pushes to the phone: a link or a text to share, its
// clipboard, and files, each file offered on an upload link of its own that
// only the paired phone may fetch.
class OutgoingShares {
public:
    static constexpr qsizetype maximumUploads = 4;

    explicit OutgoingShares(TransportSession& session)
        : session_(session)
    {
    }
    OutgoingShares(const OutgoingShares&) = delete;
    OutgoingShares& operator=(const OutgoingShares&) = delete;
    // Uploads still running are cut off; their callers never resume.
    ~OutgoingShares() = default;

    // True once the packet was written on the live link.
    QCoro::Task<bool> share(ShareTarget target);
    // An empty text is not sent.
    QCoro::Task<bool> sendClipboard(QString text);
    // Takes the descriptor and closes it on every path; true once the phone
    // fetched every byte. 1 byte to 8 GiB, at most four at once.
    QCoro::Task<bool> shareFile(QString fileName, qint64 byteSize, int fileDescriptor);
    // The phone went: every running upload fails.
    void cancelUploads();

private:
    using Upload = std::unique_ptr<KDEUploadLink>;
    // Takes the link out of whichever list holds it, ending it.
    void release(const KDEUploadLink* link);

    TransportSession& session_;
    std::vector<Upload> uploads_;   // running; these count against the limit
    std::vector<Upload> cancelled_; // cut off, until their upload returns
};

} // namespace nimbrel
