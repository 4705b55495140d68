#include "app/FileReveal.h"

#include "support/PrivateSessionBus.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QTest>
#include <gtest/gtest.h>

namespace nimbrel {
namespace {

// The file manager's bus face, recording what it was asked to show.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    // One list of URIs per ShowItems call, in the order the calls arrive.
    QList<QStringList> shown;

public Q_SLOTS:
    void ShowItems(const QStringList& uris, const QString&) { shown.append(uris); }
};

// Qt keeps the connection under `name`: each test uses names of its own and gives them back to
// disconnectFromBus at its end.
QDBusConnection privateConnection(const QString& address, const QString& name)
{
    return QDBusConnection::connectToBus(address, name);
}

TEST(FileReveal, AsksTheFileManagerToSelectTheFiles)
{
    nimbrel::testing::PrivateSessionBus bus;
    ASSERT_TRUE(bus.busRunning());
    QDBusConnection service = privateConnection(bus.address(), QStringLiteral("file-manager"));
    FakeFileManager manager;
    // The object goes on the bus before the service name is claimed, so whoever sees the name can
    // already reach the object.
    ASSERT_TRUE(service.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager,
                                       QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.FileManager1")));
    QDBusConnection client = privateConnection(bus.address(), QStringLiteral("reveal-client"));

    QList<QUrl> folders;
    // The space and the "#" are the point of this path: unencoded, the "#" would start a URL
    // fragment and cut the file name at "a b".
    const QUrl file = QUrl::fromLocalFile(QStringLiteral("/data/Nimbrel Photos/a b#1.jpg"));
    revealInFileManager(client, {file}, [&folders](const QUrl& folder) { folders.append(folder); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !manager.shown.isEmpty(); }));
    EXPECT_EQ(manager.shown.first(), QStringList {QString::fromUtf8(file.toEncoded())});
    EXPECT_EQ(QUrl(manager.shown.first().first()), file); // spaces and "#" survive as a URI
    // A call to the file manager answered after its reply, which then reaches the reveal.
    client.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                               QStringLiteral("/org/freedesktop/FileManager1"),
                                               QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")));
    QCoreApplication::processEvents();
    // processEvents does not carry out deferred deletions, so they are sent by hand before the
    // check that no folder was opened.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(folders.isEmpty());
    QDBusConnection::disconnectFromBus(QStringLiteral("file-manager"));
    QDBusConnection::disconnectFromBus(QStringLiteral("reveal-client"));
}

TEST(FileReveal, OpensTheFolderWhereNoFileManagerAnswers)
{
    nimbrel::testing::PrivateSessionBus bus;
    ASSERT_TRUE(bus.busRunning());
    QDBusConnection client = privateConnection(bus.address(), QStringLiteral("reveal-alone"));
    QList<QUrl> folders;
    const auto record = [&folders](const QUrl& folder) { folders.append(folder); };
    // Nothing that is not a local file is asked for or opened; answers come in the order asked.
    revealInFileManager(client, {QUrl(QStringLiteral("https://example.com/x.txt"))}, record);
    // The web link was asked for first, so had it opened anything, that would stand ahead of
    // /data/in in the list. For /data/in/x.txt the folder is /data/in.
    revealInFileManager(client, {QUrl::fromLocalFile(QStringLiteral("/data/in/x.txt"))}, record);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !folders.isEmpty(); }));
    EXPECT_EQ(folders, QList {QUrl::fromLocalFile(QStringLiteral("/data/in"))});
    QDBusConnection::disconnectFromBus(QStringLiteral("reveal-alone"));
}

} // namespace
} // namespace nimbrel

#include "FileRevealTest.moc"
