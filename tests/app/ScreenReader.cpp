/*
 * Takes the accessibility bus's name on the given connection, then reads the program's widgets
 * through blocking D-Bus calls. A read finds the program's connection from its process id and
 * walks down from the root object, turning each showing object into a Node. waitUntil repeats
 * whole reads until a predicate holds and keeps the latest list. The static lookups work on a list
 * already read, so they make no calls and can't disagree with one another about the moment they
 * describe.
 */
#include "ScreenReader.h"

#include "support/Waiting.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QTimer>

#include <algorithm>

namespace nimbrel::testing {

namespace {
const QString accessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
const QString rootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
// These are bit positions in the state set, not masks; hasState turns them into a word and a bit.
constexpr uint focusedState = 12; // ATSPI_STATE_FOCUSED
constexpr uint showingState = 25; // ATSPI_STATE_SHOWING

// Blocks for up to five seconds. A failure comes back as an error message, so callers look at the
// reply's type or arguments before using it.
QDBusMessage ask(QDBusConnection& bus, const QString& service, const QString& path, const QString& interface,
                 const QString& method, const QVariantList& arguments = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    return bus.call(message, QDBus::Block, 5000);
}

QString textProperty(QDBusConnection& bus, const QString& service, const QString& path, const QString& property)
{
    const QDBusMessage reply = ask(bus, service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("Get"), {accessibleInterface, property});
    // Get wraps the value in a variant, which is opened here before it is read as text.
    return reply.arguments().isEmpty() ? QString() : reply.arguments().first().value<QDBusVariant>().variant().toString();
}

// org.a11y.atspi.Component's extents, in screen coordinates.
QRect extentsOf(QDBusConnection& bus, const QString& service, const QString& path)
{
    const QDBusMessage reply = ask(bus, service, path, QStringLiteral("org.a11y.atspi.Component"),
                                   QStringLiteral("GetExtents"), {uint(0)});
    // An object that does not answer for this interface gets an empty rectangle and stays in the
    // list.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    int x = 0, y = 0, width = 0, height = 0;
    const QDBusArgument box = reply.arguments().first().value<QDBusArgument>();
    box.beginStructure();
    box >> x >> y >> width >> height;
    box.endStructure();
    return QRect(x, y, width, height);
}

bool hasState(const QDBusMessage& reply, uint state)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    QList<uint> words;
    reply.arguments().first().value<QDBusArgument>() >> words;
    // The set arrives as an array of 32-bit words: state 25 is bit 25 of word 0, and state 40
    // would be bit 8 of word 1. An array too short to hold the state means it is not set.
    const int word = int(state / 32);
    return word < words.size() && (words[word] & (1u << (state % 32))) != 0;
}

// Each child is a pair of connection name and object path, and both are needed to ask it anything.
// A failed reply reads as no children, which ends that branch of the walk.
QList<std::pair<QString, QString>> childrenOf(const QDBusMessage& reply)
{
    QList<std::pair<QString, QString>> children;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return children;
    const QDBusArgument list = reply.arguments().first().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        QString service;
        QDBusObjectPath path;
        list.beginStructure();
        list >> service >> path;
        list.endStructure();
        children.append({service, path.path()});
    }
    list.endArray();
    return children;
}
} // namespace

ScreenReader::ScreenReader(QDBusConnection bus, const QString& busAddress)
    : bus_(std::move(bus))
{
    // Both adaptors are children of this object, which deletes them, and are exported with it at
    // the one path below.
    new AccessibilityBusAdaptor(this, busAddress);
    new AccessibilityStatusAdaptor(this);
    // The name is claimed last, so whoever sees it finds the object already in place. If the
    // object can't be registered, the name is not asked for and ready() stays false.
    ready_ = bus_.registerObject(QStringLiteral("/org/a11y/bus"), this, QDBusConnection::ExportAdaptors)
        && bus_.registerService(QStringLiteral("org.a11y.Bus"));
}

ScreenReader::~ScreenReader()
{
    // The name goes before the object, the reverse of the constructor.
    bus_.unregisterService(QStringLiteral("org.a11y.Bus"));
    bus_.unregisterObject(QStringLiteral("/org/a11y/bus"));
}

QString ScreenReader::programConnection(qint64 pid)
{
    // Only a successful search is remembered, so a program that has not published yet is looked
    // for again at the next read, and another process id starts a new search.
    if (programPid_ == pid && !program_.isEmpty())
        return program_;
    // The program publishes on a connection of its own: the one of its
    // process that answers for the root.
    const QStringList names = bus_.interface()->registeredServiceNames().value();
    for (const QString& name : names) {
        // Names starting with a colon are the connections themselves; other names are aliases for
        // them and would only repeat the work.
        if (!name.startsWith(u':') || bus_.interface()->servicePid(name).value() != uint(pid))
            continue;
        const QDBusMessage reply = ask(bus_, name, rootPath, accessibleInterface, QStringLiteral("GetChildren"));
        if (reply.type() == QDBusMessage::ReplyMessage) {
            programPid_ = pid;
            return program_ = name;
        }
    }
    return {};
}

void ScreenReader::readBelow(const QString& service, const QString& path, int depth, QList<Node>& into)
{
    // A window's widgets nest a few dozen deep at most; a loop in the tree would not end.
    if (depth > 64)
        return;
    for (const auto& [childService, childPath] : childrenOf(ask(bus_, service, path, accessibleInterface,
                                                                  QStringLiteral("GetChildren")))) {
        // One reply serves both the showing test and the focused flag, so the two describe the
        // same moment.
        const QDBusMessage state = ask(bus_, childService, childPath, accessibleInterface, QStringLiteral("GetState"));
        // Skipping a hidden object skips everything below it too.
        if (!hasState(state, showingState))
            continue;
        Node node;
        node.name = textProperty(bus_, childService, childPath, QStringLiteral("Name"));
        node.description = textProperty(bus_, childService, childPath, QStringLiteral("Description"));
        const QDBusMessage role = ask(bus_, childService, childPath, accessibleInterface, QStringLiteral("GetRole"));
        node.role = role.arguments().isEmpty() ? 0 : role.arguments().first().toUInt();
        node.focused = hasState(state, focusedState);
        node.extents = extentsOf(bus_, childService, childPath);
        // The node goes in before its children, which gives the list its reading order.
        into.append(node);
        readBelow(childService, childPath, depth + 1, into);
    }
}

QList<ScreenReader::Node> ScreenReader::read(qint64 pid)
{
    QList<Node> nodes;
    const QString program = programConnection(pid);
    // The root is where the walk starts and is not itself listed.
    if (!program.isEmpty())
        readBelow(program, rootPath, 0, nodes);
    return nodes;
}

bool ScreenReader::waitUntil(qint64 pid, const std::function<bool(const QList<Node>&)>& holds,
                             std::chrono::milliseconds bound)
{
    QTimer again;
    // The timer has no slot: its ticks only wake the event loop so that the predicate is tried
    // again.
    again.start(std::chrono::milliseconds(100));
    // The list is stored before it is judged, so last() is the very list that satisfied the
    // predicate, or the final one at the bound.
    return spinUntil([&] { return holds(last_ = read(pid)); }, bound);
}

std::optional<ScreenReader::Node> ScreenReader::named(const QList<Node>& nodes, const QString& name,
                                                      std::optional<uint> role)
{
    for (const Node& node : nodes) {
        // Several nodes can share a name, such as a label and a sidebar section; giving the role
        // picks between them.
        if (node.name == name && (!role || node.role == *role))
            return node;
    }
    return std::nullopt;
}

std::optional<ScreenReader::Node> ScreenReader::focused(const QList<Node>& nodes)
{
    for (const Node& node : nodes) {
        if (node.focused)
            return node;
    }
    return std::nullopt;
}

QString ScreenReader::focusedName(const QList<Node>& nodes)
{
    const std::optional<Node> node = focused(nodes);
    // The result is empty both when nothing has the focus and when the focused node has no name.
    return node ? node->name : QString();
}

int ScreenReader::count(const QList<Node>& nodes, const QString& name)
{
    return int(std::count_if(nodes.begin(), nodes.end(), [&](const Node& node) { return node.name == name; }));
}

} // namespace nimbrel::testing
