// The Photos pane over the stand-in phone and its real sshd: a photo that is
// not on the computer yet comes over SFTP before it is previewed or dragged
// out into another program, and a fetch that failed is asked again by a click.
#include "support/OtherProgram.h"
#include "network/PhotoFiles.h"
#include "protocol/IncomingFileShare.h"
#include "support/ActiveWindow.h"
#include "support/PhoneSFTPServer.h"
#include "support/XPointer.h"
#include "ui/common/PreviewWindow.h"
#include "ui/files/PhotoThumbnail.h"
#include "ui/files/PhotosPane.h"
#include "ui/kit/IconButton.h"
#include "ui/panes/StandInPaneFixture.h"

#include <QDrag>
#include <QTest>
#include <QTimer>

using namespace nimbrel;
using namespace nimbrel::testing;
using namespace Qt::StringLiterals;

namespace {

class StandInPhotos : public StandInPaneFixture {
protected:
    std::unique_ptr<PhoneSFTPServer> server;
    std::unique_ptr<PhotosPane> pane;
    QString camera;

    void SetUp() override
    {
        if (const auto reason = PhoneSFTPServer::unavailableReason())
            GTEST_SKIP() << "no real SFTP server: " << reason->toStdString();
        TransportFixture::SetUp();
        pairSending({}, [](const StandInHub& hub) { return hub.reachable(); });
        if (HasFatalFailure())
            return;
        server = std::make_unique<PhoneSFTPServer>(phone.certificate().key);
        ASSERT_TRUE(server->isRunning()) << server->log().toStdString();
        camera = server->storage() + u"/DCIM/Camera"_s;
        pane = std::make_unique<PhotosPane>(context(), true);
        pane->resize(520, 640);
        pane->move(0, 0);
        ASSERT_TRUE(showActive(*pane));
    }
    void TearDown() override
    {
        if (PreviewWindow* preview = PreviewWindow::existing())
            preview->end();
        pane.reset();
        hub.reset();
    }
    // Refresh in the pane; the phone answers with its server, whose camera folder is listed.
    void refresh()
    {
        auto* button = [this]() -> IconButton* {
            for (IconButton* each : pane->findChildren<IconButton*>()) {
                if (each->accessibleName() == u"Refresh photos")
                    return each;
            }
            return nullptr;
        }();
        ASSERT_TRUE(button && button->isEnabled());
        const QJsonObject answer = server->mountAnswer();
        Background<bool> phoneSide([&] {
            return readUntil(*link->connection, u"kdeconnect.sftp.request"_s, 5s)
                && link->connection->send(phonePacket(u"kdeconnect.sftp"_s, answer));
        });
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(phoneSide.wait(), std::optional(true));
    }
    PhotoThumbnail* cellNamed(const QString& fileName) const
    {
        for (PhotoThumbnail* cell : pane->findChildren<PhotoThumbnail*>()) {
            if (cell->item().fileName == fileName)
                return cell;
        }
        return nullptr;
    }
    bool waitForCell(const QString& fileName)
    {
        return QTest::qWaitFor([&] { return cellNamed(fileName) != nullptr; }, 30000);
    }
    static PreviewWindow* shownPreview()
    {
        PreviewWindow* preview = PreviewWindow::existing();
        return preview && preview->isVisible() && preview->isLoaded() ? preview : nullptr;
    }
};

} // namespace

TEST_F(StandInPhotos, APhotoNotHereIsFetchedThenPreviewedAndAFailedFetchRetriesOnAClick)
{
    const QByteArray first = jpeg({400, 300});
    const QByteArray second = jpeg({300, 400});
    writeFile(camera + u"/IMG_1.jpg"_s, first, 1'700'000'000);
    writeFile(camera + u"/IMG_2.jpg"_s, second, 1'700'000'100);
    refresh();
    ASSERT_TRUE(waitForCell(u"IMG_1.jpg"_s) && waitForCell(u"IMG_2.jpg"_s));
    EXPECT_FALSE(cellNamed(u"IMG_1.jpg"_s)->item().localURL) << "not on the computer yet";

    // A click fetches it over SFTP; the preview then shows the phone's bytes.
    QTest::mouseClick(cellNamed(u"IMG_1.jpg"_s), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([] { return shownPreview() != nullptr; }, 30000));
    const QUrl shown = shownPreview()->shownFile();
    EXPECT_TRUE(shown.toLocalFile().startsWith(folder.file(u"cache/"_s))) << shown.toString().toStdString();
    EXPECT_EQ(contents(shown), first);
    shownPreview()->end();

    // Gone from the phone meanwhile: the fetch fails and says so.
    ASSERT_TRUE(QFile::remove(camera + u"/IMG_2.jpg"_s));
    QTest::mouseClick(cellNamed(u"IMG_2.jpg"_s), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return cellNamed(u"IMG_2.jpg"_s)->tooltipText() == u"Couldn’t load - click to retry";
    }, 30000));
    EXPECT_FALSE(PreviewWindow::existing() && PreviewWindow::existing()->isVisible());

    // Back on the phone: a click asks again, and this time it opens.
    writeFile(camera + u"/IMG_2.jpg"_s, second, 1'700'000'100);
    QTest::mouseClick(cellNamed(u"IMG_2.jpg"_s), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([] { return shownPreview() != nullptr; }, 30000));
    EXPECT_EQ(contents(shownPreview()->shownFile()), second);
}

TEST_F(StandInPhotos, APhotoDraggedBeforeItIsHereIsFetchedAndDroppedUnderItsSafeName)
{
    const QString name = u"IMG:3.jpg"_s; // ":" is no name on the desktop
    const QByteArray bytes = jpeg({320, 240});
    writeFile(camera + u'/' + name, bytes, 1'700'000'000);
    refresh();
    ASSERT_TRUE(waitForCell(name));
    PhotoThumbnail* cell = cellNamed(name);
    ASSERT_FALSE(cell->item().localURL);

    OtherProgram target(QString(), QPoint(pane->frameGeometry().right() + 40, 40));
    ASSERT_TRUE(target.said("shown"));
    const QPoint over = target.middle();

    // The drag begins only once the file came, the button still held; then the
    // hand carries it over the other program's window and lets go there. This
    // runs inside the drag's own loop.
    QTimer hand;
    int step = 0;
    QObject::connect(&hand, &QTimer::timeout, [&] {
        if (step == 0 && cell->findChild<QDrag*>()) {
            step = 1;
            movePointer(over + QPoint(-5, 0));
            movePointer(over);
        } else if (step == 1 && target.output().contains("entered")) {
            step = 2;
            movePointer(over + QPoint(3, 3));
            releaseLeftButton();
        }
    });
    hand.start(10);

    const QPoint start = cell->mapToGlobal(cell->rect().center());
    ASSERT_TRUE(movePointer(start) && pressLeftButton());
    ASSERT_TRUE(movePointer(start + QPoint(20, 20)));
    const std::optional<QByteArray> took = target.said("took ");
    hand.stop();
    releaseLeftButton();
    ASSERT_TRUE(took) << "step " << step << ": " << target.output().constData();

    const QString file = QUrl::fromEncoded(took->mid(5)).toLocalFile();
    EXPECT_EQ(QFileInfo(file).fileName(), IncomingFileShare::safeFileName(name));
    EXPECT_NE(QFileInfo(file).fileName(), name);
    EXPECT_EQ(contents(QUrl::fromLocalFile(file)), bytes);
    EXPECT_FALSE(shownPreview()) << "a drag is no click";
}
