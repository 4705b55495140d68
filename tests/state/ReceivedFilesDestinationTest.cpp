#include "state/ReceivedFilesDestination.h"

#include "base/Files.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;
namespace destination = nimbrel::ReceivedFilesDestination;

namespace {

class ReceivedFilesDestinationTest : public ::testing::Test {
protected:
    nimbrel::testing::TempFolder temp;
    Settings settings {temp.file(u"Nimbrel.conf"_s)};
    AppFolders folders {temp.file(u"data"_s), temp.file(u"cache"_s)};
    QString chosen = temp.file(u"chosen"_s);

    QUrl placed(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).path());
        files::writeAtomically(path, "received");
        return QUrl::fromLocalFile(path);
    }
};

} // namespace

TEST_F(ReceivedFilesDestinationTest, TheChosenFolderWhileItExistsElseTheAppsDownloads)
{
    const destination::Resolved container {QUrl::fromLocalFile(folders.data + u"/Downloads"_s),
                                           destination::Kind::container};
    EXPECT_EQ(destination::resolve(settings, folders.data), container);
    EXPECT_EQ(nimbrel::testing::modeOf(folders.data + u"/Downloads"_s), 0700);
    EXPECT_EQ(destination::displayPath(settings), std::nullopt);

    ASSERT_TRUE(QDir().mkpath(chosen));
    settings.setText(destination::folderPathKey, chosen);
    EXPECT_EQ(destination::resolve(settings, folders.data),
              (destination::Resolved {QUrl::fromLocalFile(chosen), destination::Kind::userSelected}));
    EXPECT_EQ(destination::displayPath(settings), chosen);

    // A chosen folder that is gone falls back and stays stored.
    ASSERT_TRUE(QDir(chosen).removeRecursively());
    EXPECT_EQ(destination::resolve(settings, folders.data), container);
    EXPECT_EQ(settings.text(destination::folderPathKey), chosen);

    settings.setText(destination::folderPathKey, QString());
    EXPECT_EQ(destination::displayPath(settings), std::nullopt);
    EXPECT_EQ(destination::resolve(settings, folders.data), container);
}

TEST_F(ReceivedFilesDestinationTest, RemovesFilesOfTheReceivedAndTheAppsFolders)
{
    ASSERT_TRUE(QDir().mkpath(chosen));
    settings.setText(destination::folderPathKey, chosen);
    for (const QString& path : {chosen + u"/photo.jpg"_s, folders.data + u"/Downloads/old.pdf"_s,
                                folders.cache + u"/MMSAttachments/part.png"_s}) {
        const QUrl file = placed(path);
        EXPECT_TRUE(destination::removeFile(file, settings, folders)) << path.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
        EXPECT_TRUE(destination::removeFile(file, settings, folders)) << "already gone counts";
    }
}

TEST_F(ReceivedFilesDestinationTest, RefusesWhatLiesOutsideOnceLinksAreResolved)
{
    ASSERT_TRUE(QDir().mkpath(chosen));
    settings.setText(destination::folderPathKey, chosen);
    const QString elsewhere = temp.file(u"elsewhere/notes.txt"_s);
    placed(elsewhere);
    ASSERT_TRUE(QFile::link(temp.file(u"elsewhere"_s), chosen + u"/link"_s));

    for (const QString& path : {elsewhere, chosen + u"/link/notes.txt"_s, chosen + u"/../elsewhere/notes.txt"_s, chosen})
        EXPECT_FALSE(destination::removeFile(QUrl::fromLocalFile(path), settings, folders)) << path.toStdString();
    EXPECT_FALSE(destination::removeFile(QUrl(u"https://example.org/notes.txt"_s), settings, folders));
    EXPECT_TRUE(QFileInfo::exists(elsewhere));
    EXPECT_TRUE(QFileInfo::exists(chosen));

    // A link inside is itself a received item: it goes, what it points at stays.
    EXPECT_TRUE(destination::removeFile(QUrl::fromLocalFile(chosen + u"/link"_s), settings, folders));
    EXPECT_FALSE(QFileInfo(chosen + u"/link"_s).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(elsewhere));
}
