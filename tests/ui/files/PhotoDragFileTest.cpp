#include "ui/files/PhotoDragFile.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;
using nimbrel::testing::TempFolder;

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Every drag leaves a link or a whole copy of a photo behind: those of earlier
// runs go at start, this run's stay while a drop target may read them, and a
// link among them is removed, never what it points at.
TEST(PhotoDragFile, EarlierRunsDragFilesArePurgedAndThisRunsStay)
{
    TempFolder cache;
    TempFolder elsewhere;
    const QString source = elsewhere.file(u"IMG_9.jpg"_s);
    ASSERT_TRUE(writeFile(source, "the phone's bytes"));
    const QString drags = cache.file(u"drags"_s);
    ASSERT_TRUE(writeFile(drags + u"/an-earlier-run/one-drag/IMG_1.jpg"_s, "an earlier drag"));
    ASSERT_TRUE(writeFile(drags + u"/a-drag-of-old/IMG_2.mp4"_s, "a drag made before runs had folders"));
    ASSERT_TRUE(QFile::link(source, drags + u"/a-link"_s));

    const std::optional<QString> mine = makePhotoDragFile(source, u"IMG_9.jpg"_s, cache.path());
    ASSERT_TRUE(mine);
    purgeEarlierPhotoDragFiles(cache.path());

    const QStringList left = QDir(drags).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    ASSERT_EQ(left.size(), 1) << qPrintable(left.join(u", "));
    EXPECT_TRUE(mine->startsWith(drags + u'/' + left.first() + u'/'));
    EXPECT_TRUE(QFile::exists(*mine)) << "this run's drag went";
    EXPECT_TRUE(QFile::exists(source));
}
