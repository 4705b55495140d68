#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QList>
#include <QRect>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace nimbrel::testing {

// Stands in for the desktop's accessibility bus on a private session bus, so
// that a program started on it publishes its widgets there, and reads them
// back as a screen reader does: what a person sees, named, without looking
// inside the program. Made before the program starts.
class ScreenReader : public QObject {
    Q_OBJECT
public:
    struct Node {
        QString name;
        QString description;
        uint role = 0;
        bool focused = false;
        // Where the node stands on the screen, in the program's own words.
        QRect extents;
    };

    // `busAddress` is the bus's own: the program publishes on it too.
    ScreenReader(QDBusConnection bus, const QString& busAddress);
    ~ScreenReader() override;
    bool ready() const { return ready_; }

    // Everything the program's windows show now, in reading order; empty
    // while it publishes nothing yet.
    QList<Node> read(qint64 pid);
    // Reads again and again, since nothing the program shows wakes the test,
    // until `holds` holds for what it read; false at the bound. `last()` is
    // what it read last.
    bool waitUntil(qint64 pid, const std::function<bool(const QList<Node>&)>& holds,
                   std::chrono::milliseconds bound = std::chrono::seconds(20));
    const QList<Node>& last() const { return last_; }

    // The first shown node with this name (and role), and the one holding the keyboard.
    static std::optional<Node> named(const QList<Node>& nodes, const QString& name, std::optional<uint> role = {});
    static std::optional<Node> focused(const QList<Node>& nodes);
    static bool shows(const QList<Node>& nodes, const QString& name) { return named(nodes, name).has_value(); }
    static QString focusedName(const QList<Node>& nodes);

    // How many shown nodes bear this name.
    static int count(const QList<Node>& nodes, const QString& name);

    static constexpr uint labelRole = 29;  // ATSPI_ROLE_LABEL
    static constexpr uint pageTabRole = 7; // ATSPI_ROLE_PAGE_TAB: the sidebar's sections

private:
    QString programConnection(qint64 pid);
    void readBelow(const QString& service, const QString& path, int depth, QList<Node>& into);

    QDBusConnection bus_;
    qint64 programPid_ = 0;
    QString program_;
    QList<Node> last_;
    bool ready_ = false;
};

// Read as sentences in a walk: `shows(nodes, "Paired with Galaxy S24")`.
inline constexpr auto shows = &ScreenReader::shows;
inline constexpr auto count = &ScreenReader::count;

// org.a11y.Bus: the address of the accessibility bus, here the session bus itself.
class AccessibilityBusAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.a11y.Bus")
public:
    AccessibilityBusAdaptor(QObject* parent, QString address)
        : QDBusAbstractAdaptor(parent)
        , address_(std::move(address))
    {
    }
public Q_SLOTS:
    QString GetAddress() { return address_; }

private:
    QString address_;
};

// org.a11y.Status: a screen reader runs.
class AccessibilityStatusAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.a11y.Status")
    Q_PROPERTY(bool IsEnabled READ isEnabled)
    Q_PROPERTY(bool ScreenReaderEnabled READ isEnabled)
public:
    explicit AccessibilityStatusAdaptor(QObject* parent)
        : QDBusAbstractAdaptor(parent)
    {
    }
    bool isEnabled() const { return true; }
};

} // namespace nimbrel::testing
