#include "ui/common/Pickers.h"

#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QWidget>
#include <gtest/gtest.h>

namespace nimbrel {
namespace {

// The user's home in a folder of the test's own, with its Pictures.
struct Home {
    testing::TempFolder folder;
    QByteArray was = qgetenv("HOME");
    Home()
    {
        QDir(folder.path()).mkpath(QStringLiteral("Pictures"));
        QDir(folder.path()).mkpath(QStringLiteral("Received"));
        qputenv("HOME", folder.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", folder.file(QStringLiteral("config")).toLocal8Bit()); // no user-dirs file
    }
    ~Home()
    {
        qputenv("HOME", was);
        qunsetenv("XDG_CONFIG_HOME");
    }
};

// The chooser a picker opened, as the user first sees it; closed unanswered after.
std::string openedIn(QWidget& window)
{
    auto* chooser = window.findChild<QFileDialog*>();
    if (!chooser)
        return "no dialog";
    const QString folder = chooser->directory().absolutePath();
    chooser->reject();
    QCoreApplication::processEvents();
    return folder.toStdString();
}

// Wherever the program was started from, the choosers open where a person
// keeps their files: the home, and Pictures for a photo to attach.
TEST(Pickers, OpenInTheHomeAndInPicturesForAPhoto)
{
    Home home;
    ASSERT_NE(QDir::currentPath(), home.folder.path());
    QWidget window;
    const Pickers pickers = Pickers::desktop(&window);
    bool answered = false;

    pickers.files([&](QList<QUrl>) { answered = true; });
    EXPECT_EQ(openedIn(window), home.folder.path().toStdString());
    pickers.folderToSend([&](QList<QUrl>) { answered = true; });
    EXPECT_EQ(openedIn(window), home.folder.path().toStdString());
    pickers.saveFile(QStringLiteral("beach.jpg"), [&](std::optional<QUrl>) { answered = true; });
    EXPECT_EQ(openedIn(window), home.folder.path().toStdString());
    pickers.file(QStringLiteral("Photo"), {QStringLiteral("image/*")}, nullptr, [&](std::optional<QString>) { answered = true; });
    EXPECT_EQ(openedIn(window), home.folder.file(QStringLiteral("Pictures")).toStdString());
    const QString chosen = home.folder.file(QStringLiteral("Received"));
    pickers.folder(chosen, [&](std::optional<QString>) { answered = true; });
    EXPECT_EQ(openedIn(window), chosen.toStdString()) << "the folder chosen before";
    EXPECT_TRUE(answered);
}

// Accepted as a person accepts it: the path typed in the name field and Return.
void accept(QWidget& window, const QString& path)
{
    auto* chooser = window.findChild<QFileDialog*>();
    ASSERT_TRUE(chooser);
    chooser->selectFile(path);
    QMetaObject::invokeMethod(chooser, "accept");
    QCoreApplication::processEvents();
}

// What is chosen in Qt's own dialog reaches the caller, as a desktop
// dialog's choice does: Qt's tells only the paths.
TEST(Pickers, AChoiceMadeInTheDialogIsAnswered)
{
    Home home;
    QWidget window;
    const Pickers pickers = Pickers::desktop(&window);
    const QString notes = home.folder.file(QStringLiteral("notes.txt"));
    QFile(notes).open(QIODevice::WriteOnly);

    std::optional<QUrl> saved;
    pickers.saveFile(QStringLiteral("beach.jpg"), [&](std::optional<QUrl> chosen) { saved = chosen; });
    accept(window, home.folder.file(QStringLiteral("copy.jpg")));
    EXPECT_EQ(saved, QUrl::fromLocalFile(home.folder.file(QStringLiteral("copy.jpg"))));

    QList<QUrl> sent;
    pickers.files([&](QList<QUrl> chosen) { sent = chosen; });
    accept(window, notes);
    EXPECT_EQ(sent, QList<QUrl> {QUrl::fromLocalFile(notes)});

    QList<QUrl> folder;
    pickers.folderToSend([&](QList<QUrl> chosen) { folder = chosen; });
    accept(window, home.folder.file(QStringLiteral("Received")));
    EXPECT_EQ(folder, QList<QUrl> {QUrl::fromLocalFile(home.folder.file(QStringLiteral("Received")))});
}

} // namespace
} // namespace nimbrel
