/*
 * Checks the rewording of texts written for a Mac into ones that fit a Linux desktop, first
 * through the plain function and then through a Qt translator. The translator looks at the source
 * text itself, so the same rules hold whatever the context is. A text that needs no change must
 * come out as it went in.
 */
#include "platform/linux/LinuxWording.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace nimbrel;

TEST(LinuxWording, RewordsOnlyWhatNamesTheOtherDesktop)
{
    // The same name is replaced differently by its surroundings. macOS becomes "The desktop" at
    // the start of a sentence, "desktop" before banner and "system" before details. Capitals
    // follow the original, so "This Mac" gives "This Computer", while "on Mac" gains a word and
    // becomes "on this computer". Double spaces stay as they are.
    const std::pair<const char*, const char*> cases[] = {
        {"Press Command-V to paste it on this Mac.", "Press Ctrl+V to paste it on this computer."},
        {"Get a macOS banner the moment your phone notifies you.", "Get a desktop banner the moment your phone notifies you."},
        {"System (follow the macOS accent color)", "System (follow the desktop accent color)"},
        {"Copies a message with app and macOS details, ready to send.",
         "Copies a message with app and system details, ready to send."},
        {"macOS is asking at the top right of your screen.", "The desktop is asking at the top right of your screen."},
        {"macOS would not take this shortcut.  Choose another.", "The desktop would not take this shortcut.  Choose another."},
        {"Deleting a conversation removes it from Nimbrel on this Mac only - it never deletes anything on your phone.",
         "Deleting a conversation removes it from Nimbrel on this computer only - it never deletes anything on your phone."},
        {"Reveal the imported photos in Finder", "Reveal the imported photos in the file manager"},
        {"Switched off in System Settings.", "Switched off in the desktop's settings."},
        {"Open System Settings", "Open the desktop's settings"},
        {"Notifications on This Mac", "Notifications on This Computer"},
        {"Hide on Mac - the phone won't let this be dismissed", "Hide on this computer - the phone won't let this be dismissed"},
        {"Mac", "Computer"},
        {"Apply Latest to Mac", "Apply Latest to This Computer"},
        {"Phone + Mac, one network", "Phone + computer, one network"},
        {"Copy this to the Mac clipboard", "Copy this to the computer clipboard"},
        {"Quick Look", "Preview"},
        {"Show in Finder", "Show in the file manager"},
        // Words that merely contain the names stay.
        {"Machine learning on a MacBook", "Machine learning on a MacBook"},
        {"Notifications", "Notifications"},
    };
    // The designed text is printed on failure, which tells the rows of the table apart.
    for (const auto& [designed, linux] : cases)
        EXPECT_EQ(linuxWording(QString::fromUtf8(designed)), QString::fromUtf8(linux)) << designed;
}

TEST(LinuxWording, TheTranslatorLeavesOtherTextsToTheirSource)
{
    LinuxWordingTranslator translator;
    // Qt takes a null string from a translator as "no translation" and goes on to the next
    // translator or the source text. Returning the text itself here would end that search.
    EXPECT_EQ(translator.translate("Any", "Text copied"), QString());
    EXPECT_EQ(translator.translate("Any", "Copied to this Mac"), QStringLiteral("Copied to this computer"));
    // Fails without an application object, and also for a translator that calls itself empty.
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    EXPECT_EQ(QCoreApplication::translate("ConnectionService", "Press Command-V to paste it on this Mac."),
              QStringLiteral("Press Ctrl+V to paste it on this computer."));
    // Through the application, the null answer turns into the unchanged source text.
    EXPECT_EQ(QCoreApplication::translate("ConnectionService", "Link copied"), QStringLiteral("Link copied"));
    // An installed translator works for the whole process, so it is taken out before other tests
    // run.
    QCoreApplication::removeTranslator(&translator);
}
