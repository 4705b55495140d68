/*
 * Drives the main window's file sections for tests: it writes received files to disk, hands file
 * lists to the window as device events, and presses keys and buttons as a user would. The choosers
 * are replaced by functions that answer at once from fields the test sets beforehand. A test opens
 * a section first, then shows its rows, then acts; the helpers that act settle the window
 * afterwards. Previews and alerts may come later and are waited for.
 */
#pragma once

#include "ui/common/PreviewWindow.h"
#include "ui/files/FileRow.h"
#include "ui/files/FilesPane.h"
#include "ui/kit/ActionButton.h"
#include "ui/kit/AlertCard.h"
#include "ui/panes/PaneFixture.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QTest>

namespace nimbrel::testing {

// The main window on the Files or Photos section, with received files on
// disk and choosers the test answers.
struct FilesFixture : PaneFixture {
    std::optional<QUrl> saveAnswer; // what the save dialog answers; none: cancelled
    QList<QString> suggestedNames;
    QList<QUrl> sendAnswer;

    // The choosers hold `this`, so the fixture must stay where it was made. Each calls `done`
    // before it returns, so an answer has to be set before the key that asks for it.
    FilesFixture()
    {
        pickers = Pickers {
            .files = [this](std::function<void(QList<QUrl>)> done) { done(sendAnswer); },
            .folderToSend = [this](std::function<void(QList<QUrl>)> done) { done(sendAnswer); },
            .saveFile = [this](const QString& name, std::function<void(std::optional<QUrl>)> done) {
                suggestedNames.append(name);
                done(saveAnswer);
            }};
    }

    // A received file in the received-files folder holding `bytes`, as a row of the list.
    FileTransfer received(const QString& name, const QByteArray& bytes, int minutesAgo = 5)
    {
        const QString downloads = folder.file(QStringLiteral("data/Downloads"));
        // The file cannot be opened for writing until its folder exists; mkpath also succeeds when
        // an earlier call made it.
        QDir().mkpath(downloads);
        const QString path = downloads + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        FileTransfer row;
        row.id = QStringLiteral("recv-") + name;
        row.fileName = name;
        row.byteSize = bytes.size();
        row.receivedAt = clock.now().addSecs(-60 * minutesAgo);
        row.localURL = QUrl::fromLocalFile(path);
        return row;
    }
    // A file sent to the phone, as its row lists it: no file here.
    FileTransfer sent(const QString& name, qint64 byteSize, int minutesAgo)
    {
        return FileTransfer {.id = QStringLiteral("sent-") + name,
                             .fileName = name,
                             .byteSize = byteSize,
                             .direction = TransferDirection::toPhone,
                             .receivedAt = clock.now().addSecs(-60 * minutesAgo)};
    }
    void showFiles(const QList<FileTransfer>& files)
    {
        apply(device_event::FilesUpdated {files});
        settle();
    }
    // Valid only while Files is the section shown, since the cast gives null for another kind of
    // pane.
    FilesPane& filesPane() const { return *qobject_cast<FilesPane*>(&pane()); }
    FileRow* row(const QString& id) const
    {
        for (FileRow* row : pane().findChildren<FileRow*>()) {
            if (row->transfer().id == id)
                return row;
        }
        return nullptr;
    }
    void key(QWidget* to, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        // A fatal check leaves only this helper: the test goes on after it.
        ASSERT_TRUE(to);
        QTest::keyClick(to, key, modifiers);
        settle();
    }
    PreviewWindow* preview() const { return PreviewWindow::existing(); }
    bool waitForPreview() const
    {
        return QTest::qWaitFor([this] { return preview() && preview()->isVisible() && preview()->isLoaded(); });
    }
    // The alert showing over the window, once it comes.
    AlertCard* alert() const
    {
        // Stays null when no card shows before the wait times out, so a test that expects no alert
        // would sit through the whole timeout here. With several visible cards the last one found
        // wins.
        AlertCard* card = nullptr;
        (void)QTest::qWaitFor([&] {
            const QList<AlertCard*> cards = window->findChildren<AlertCard*>();
            for (AlertCard* each : cards) {
                if (each->isVisible())
                    card = each;
            }
            return card != nullptr;
        });
        return card;
    }
    QString alertTitle(AlertCard* card) const
    {
        // The title is told by its weight: the first label that is bold or at least DemiBold.
        // Without one the answer is empty.
        for (const TextLabel* label : card->findChildren<TextLabel*>()) {
            if (label->font().bold() || label->font().weight() >= QFont::DemiBold)
                return label->text();
        }
        return {};
    }
    void press(AlertCard* card, const QString& title)
    {
        ASSERT_TRUE(card);
        for (ActionButton* button : card->buttons()) {
            if (button->accessibleName() == title || button->text() == title) {
                QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
                settle();
                return;
            }
        }
        ADD_FAILURE() << "no button " << title.toStdString();
    }
};

} // namespace nimbrel::testing
