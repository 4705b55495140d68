#include "state/PerDeviceFile.h"
#include "state/PhotoImportMarksFile.h"

#include "base/ReferenceDate.h"
#include "support/TempFolder.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;

TEST(PhotoImportMarksFile, MarksSurviveARestartAndUnreadableOnesReadEmpty)
{
    nimbrel::testing::TempFolder temp;
    const auto folder = PhotoImportMarksFile::directory(temp.path());
    ASSERT_EQ(folder, temp.file(u"PhotoImportMarks"_s));

    const PhotoImportMark mark {.highWaterMtime = referenceDate().addSecs(3600), .importedNoMtimeIds = {u"x"_s}};
    PhotoImportMarksFile::save(mark, QString(), folder);
    EXPECT_TRUE(QFileInfo::exists(*folder + u"/device.json"_s)); // an empty id names the file "device"
    EXPECT_EQ(PhotoImportMarksFile::load(QString(), folder), mark);

    perDeviceFile::write(folder, u"phone"_s, "{\"importedNoMtimeIds\":5}");
    EXPECT_EQ(PhotoImportMarksFile::load(u"phone"_s, folder), PhotoImportMark {});
    EXPECT_EQ(PhotoImportMarksFile::load(u"missing"_s, folder), PhotoImportMark {});
    EXPECT_EQ(PhotoImportMarksFile::load(u"phone"_s, std::nullopt), PhotoImportMark {});
}
