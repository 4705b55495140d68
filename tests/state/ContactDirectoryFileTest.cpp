#include "state/ContactDirectoryFile.h"
#include "state/PerDeviceFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;

namespace {

class ContactDirectoryFileTest : public ::testing::Test {
protected:
    nimbrel::testing::TempFolder temp;
    std::optional<QString> folder = ContactDirectoryFile::directory(temp.path());
};

} // namespace

TEST_F(ContactDirectoryFileTest, ContactsSurviveARestart)
{
    ASSERT_EQ(folder, temp.file(u"Contacts"_s));
    const QList<Contact> contacts {
        {.uid = u"b"_s, .timestamp = 1700000000123, .name = u"Zo\u00eb"_s, .numbers = {u"+1 555 0100"_s},
         .avatar = QByteArray("\xff\xd8\xff\xe0", 4)},
        {.uid = u"a"_s, .timestamp = 2, .numbers = {}}, // no name, no avatar, no numbers
    };
    ContactDirectoryFile::save(contacts, u"phone"_s, folder);
    EXPECT_EQ(ContactDirectoryFile::load(u"phone"_s, folder), contacts);

    ContactDirectoryFile::save({}, u"phone"_s, folder);
    EXPECT_EQ(perDeviceFile::read(folder, u"phone"_s), QByteArray("[]"));
    EXPECT_TRUE(ContactDirectoryFile::load(u"phone"_s, folder).isEmpty());
}

TEST_F(ContactDirectoryFileTest, OneUnreadableContactMakesTheFileCountAsEmpty)
{
    for (const char* content : {
             R"([{"uid":"a","timestamp":1,"numbers":[]},{"uid":"b","timestamp":1}])", // b lacks numbers
             R"([{"uid":"a","timestamp":1,"numbers":[],"avatar":"%%"}])",
             R"({"contacts":[]})",
             "not json",
         }) {
        perDeviceFile::write(folder, u"phone"_s, content);
        EXPECT_TRUE(ContactDirectoryFile::load(u"phone"_s, folder).isEmpty()) << content;
    }
    EXPECT_TRUE(ContactDirectoryFile::load(u"never-paired"_s, folder).isEmpty());
}

TEST_F(ContactDirectoryFileTest, ForgettingAPhoneRemovesItsFileOnly)
{
    const QList<Contact> contacts {{.uid = u"a"_s, .timestamp = 1, .numbers = {u"1"_s}}};
    ContactDirectoryFile::save(contacts, u"one"_s, folder);
    ContactDirectoryFile::save(contacts, u"two"_s, folder);
    ContactDirectoryFile::removeFile(u"one"_s, folder);
    ContactDirectoryFile::removeFile(u"never-paired"_s, folder);
    EXPECT_TRUE(ContactDirectoryFile::load(u"one"_s, folder).isEmpty());
    EXPECT_EQ(ContactDirectoryFile::load(u"two"_s, folder), contacts);
}
