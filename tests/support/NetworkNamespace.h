#pragma once

#include <QHostAddress>
#include <QString>
#include <QStringList>

// Network namespaces of the test's own, so that no network test ever touches
// the machine's network. Making them needs root and `ip`; a test without them
// skips (NIMBREL_SKIP_WITHOUT_NAMESPACES).
namespace nimbrel::testing {

class NetworkNamespace {
public:
    // Whether this process may make namespaces: root, with `ip` at hand.
    static bool available();

    // A fresh namespace with its loopback up.
    NetworkNamespace();
    // Removes the namespace and every interface in it.
    ~NetworkNamespace();
    NetworkNamespace(const NetworkNamespace&) = delete;
    NetworkNamespace& operator=(const NetworkNamespace&) = delete;

    bool valid() const { return valid_; }
    const QString& name() const { return name_; }

    // Runs `ip ARGUMENTS` inside the namespace; true when it succeeded.
    bool ip(const QStringList& arguments) const;
    // The command line that runs a program inside the namespace.
    QStringList commandLine(const QStringList& program) const;

    // While a scope lives the calling thread is inside the namespace: the
    // sockets, netlink queries and interface lists it makes belong there (a
    // socket stays in its namespace after the scope ends). Scopes nest.
    class Scope {
    public:
        Scope(Scope&& other) noexcept
            : previous_(std::exchange(other.previous_, -1))
        {
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope();
        bool entered() const { return previous_ >= 0; }

    private:
        friend class NetworkNamespace;
        explicit Scope(const QString& name);
        int previous_ = -1;
    };
    [[nodiscard]] Scope enter() const { return Scope(name_); }

private:
    QString name_;
    bool valid_ = false;
};

// Two hosts on one link: this computer and a phone, each in its own
// namespace, joined by a veth pair on 10.66.0.0/24.
struct TwoHosts {
    TwoHosts();
    bool valid() const { return valid_; }

    NetworkNamespace computer;
    NetworkNamespace phone;
    const QString computerInterface = QStringLiteral("computer0");
    const QString phoneInterface = QStringLiteral("phone0");
    const QHostAddress computerAddress {QStringLiteral("10.66.0.1")};
    const QHostAddress phoneAddress {QStringLiteral("10.66.0.2")};
    const QHostAddress subnetBroadcast {QStringLiteral("10.66.0.255")};
    static constexpr int prefixLength = 24;

private:
    bool valid_ = false;
};

} // namespace nimbrel::testing

#define NIMBREL_SKIP_WITHOUT_NAMESPACES()                                                                              \
    do {                                                                                                               \
        if (!::nimbrel::testing::NetworkNamespace::available())                                                        \
            GTEST_SKIP() << "needs root and iproute2 to make network namespaces; never runs on the machine's "         \
                            "network";                                                                                 \
    } while (false)
