#pragma once

#include <QString>

#include <memory>

namespace nimbrel::testing {

// Two hosts of the test's own: network namespaces joined by a veth pair, with
// private addresses that exist nowhere else. Nothing reaches the machine's
// network. Making them needs root; a thread joins one with enter*().
class TwoHosts {
public:
    // Nothing, with the reason in `whyNot`, when they cannot be made here.
    static std::unique_ptr<TwoHosts> make(QString* whyNot);
    TwoHosts(const TwoHosts&) = delete;
    TwoHosts& operator=(const TwoHosts&) = delete;
    ~TwoHosts();

    // Moves the calling thread into that host's network.
    bool enterComputer() const;
    bool enterPhone() const;
    // Back to the network the thread had before.
    bool leave() const;

    const QString computerAddress;
    const QString phoneAddress;

private:
    TwoHosts(QString tag, int subnet);
    bool enter(const QString& name) const;

    QString computer_;
    QString phone_;
    int original_ = -1;
};

} // namespace nimbrel::testing
