/*
 * Checks which settings program and arguments are picked for a desktop name, and that opening
 * really starts that program. Small scripts stand in for the programs and leave their arguments in
 * a file the test reads. The fixture changes environment variables of the whole process and puts
 * the saved values back when it goes.
 */
#include "ui/common/DesktopNotificationSettings.h"
#include "support/TempFolder.h"
#include "support/Waiting.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;
namespace settings = desktop_notification_settings;

namespace {

// A folder of fake settings programs put first on PATH; each writes its
// arguments to a file beside it.
struct FakePrograms {
    nimbrel::testing::TempFolder folder;
    // Both values are saved by member initialisers, which run before the constructor body replaces
    // PATH.
    QByteArray previousPath = qgetenv("PATH");
    QByteArray previousDesktop = qgetenv("XDG_CURRENT_DESKTOP");

    // PATH becomes this folder alone, so a settings program installed on the machine cannot be
    // found by its name.
    FakePrograms() { qputenv("PATH", folder.path().toLocal8Bit()); }
    ~FakePrograms()
    {
        qputenv("PATH", previousPath);
        qputenv("XDG_CURRENT_DESKTOP", previousDesktop);
    }
    QString install(const QString& name)
    {
        const QString path = folder.file(name);
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        // The shell is named by its full path and echo is built into it, so the script runs even
        // with nothing else on PATH.
        script.write("#!/bin/sh\necho \"$@\" > \"$0.ran\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
};

} // namespace

TEST(DesktopNotificationSettings, EachDesktopOpensItsOwnPageWhenItsProgramIsInstalled)
{
    FakePrograms programs;
    EXPECT_FALSE(settings::commandFor(u"GNOME"_s)); // nothing installed yet
    const QString gnome = programs.install(u"gnome-control-center"_s);
    const QString kde = programs.install(u"systemsettings"_s);
    const QString xfce = programs.install(u"xfce4-notifyd-config"_s);
    // The desktop variable may list several names split by colons, and GNOME is found behind
    // ubuntu. The lower-case xfce below matches as well, and its program takes no arguments.
    EXPECT_EQ(settings::commandFor(u"ubuntu:GNOME"_s), (settings::Command {gnome, {u"notifications"_s}}));
    EXPECT_EQ(settings::commandFor(u"KDE"_s), (settings::Command {kde, {u"kcm_notifications"_s}}));
    EXPECT_EQ(settings::commandFor(u"xfce"_s), (settings::Command {xfce, {}}));
    EXPECT_FALSE(settings::commandFor(u"openbox"_s));
    EXPECT_FALSE(settings::commandFor(QString()));
}

TEST(DesktopNotificationSettings, OpeningStartsTheProgramApartWithItsArguments)
{
    FakePrograms programs;
    const QString gnome = programs.install(u"gnome-control-center"_s);
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    ASSERT_TRUE(settings::open());
    QFile ran(gnome + u".ran"_s);
    // Written by a program started apart, which wakes nothing here.
    ASSERT_TRUE(nimbrel::testing::pollUntil([&] { return ran.exists() && ran.size() > 0; }));
    ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
    EXPECT_EQ(ran.readAll().trimmed(), "notifications");
    // The GNOME program is still installed here, so the refusal comes from the desktop's name.
    qputenv("XDG_CURRENT_DESKTOP", "LXQt");
    EXPECT_FALSE(settings::open());
}
