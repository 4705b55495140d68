#include "network/ControlLink.h"

namespace nimbrel {

ControlLink::ControlLink(KDEPairingLink* link, QString address)
    : link_(link)
    , address_(std::move(address))
{
    framesConnection_ = QObject::connect(link, &KDEPairingLink::framesReceived, link,
                                         [this](const QList<QByteArray>& frames) {
                                             pending_.append(frames);
                                             wakeReader();
                                         });
    endedConnection_ = QObject::connect(link, &KDEPairingLink::ended, link,
                                        [this](const PairingLinkError& error) { end(error); });
}

ControlLink::~ControlLink()
{
    QObject::disconnect(framesConnection_);
    QObject::disconnect(endedConnection_);
    if (link_) {
        link_->cancel();
        // Its own signal may be running now.
        link_->deleteLater();
    }
}

std::optional<QByteArray> ControlLink::capturedLeafDer() const
{
    return link_ ? link_->capturedLeafDer() : std::nullopt;
}

QCoro::Task<std::optional<PairingLinkError>> ControlLink::connect()
{
    if (!link_ || end_)
        co_return link_error::ConnectionFailed {};
    QCoro::Task<std::optional<PairingLinkError>> connecting = link_->connect();
    co_return co_await connecting;
}

QCoro::Task<std::optional<PairingLinkError>> ControlLink::send(QByteArray frame)
{
    if (!link_ || end_)
        co_return link_error::Closed {};
    QCoro::Task<std::optional<PairingLinkError>> sending = link_->send(std::move(frame));
    co_return co_await sending;
}

void ControlLink::cancel()
{
    if (link_)
        link_->cancel();
    pending_.clear();
    end(link_error::Closed {});
}

void ControlLink::end(const PairingLinkError& error)
{
    if (!end_)
        end_ = error;
    wakeReader();
}

QCoro::Task<ControlLink::Read> ControlLink::receiveFrames(Clock& clock, std::optional<std::chrono::nanoseconds> within)
{
    bool quiet = false;
    ClockTimerHandle timer;
    if (within && link_)
        timer = clock.schedule(*within, link_, [this, &quiet] {
            quiet = true;
            wakeReader();
        });
    while (pending_.isEmpty() && !end_ && !quiet)
        co_await ReaderWait {this};
    if (!pending_.isEmpty())
        co_return std::exchange(pending_, {});
    if (end_)
        co_return *end_;
    co_return Quiet {};
}

void ControlLink::unread(QList<QByteArray> frames)
{
    frames.append(pending_);
    pending_ = std::move(frames);
}

void ControlLink::wakeReader()
{
    if (!reader_ || !link_)
        return;
    QMetaObject::invokeMethod(
        link_.get(), [reader = std::exchange(reader_, {})] { reader.resume(); }, Qt::QueuedConnection);
}

} // namespace nimbrel
