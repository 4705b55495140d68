/*
 * Opens the desktop's file and folder dialogs and hands the choice to a callback without blocking.
 * Each chooser builds its dialog with the same helper, sets the mode, and passes it to answerOnce,
 * which connects the signals and opens it. A shared flag links the two signals, so closing a
 * dialog that has already answered stays silent. The dialogs delete themselves on closing, so
 * nothing here keeps or frees them.
 */
#include "ui/common/Pickers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace nimbrel {

namespace {
QString tr(const char* text)
{
    // Free functions have no class to supply the translation context, so it is named here; another
    // name would detach the strings from their translations.
    return QCoreApplication::translate("Pickers", text);
}

// The user's home, not the folder the program happened to start in.
QString home()
{
    return QDir::homePath();
}

// Where photos are kept, when the desktop has such a folder.
QString pictures()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // writableLocation gives a path that need not exist, so a missing folder falls back to home.
    return QDir(folder).exists() ? folder : home();
}

QFileDialog* dialog(QWidget* window, const QString& message, const QString& accept, const QString& start = home())
{
    auto* chooser = new QFileDialog(window, message, start);
    // open() returns at once, so closing is what frees the dialog; the pointer must not be used
    // after that.
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    chooser->setWindowModality(Qt::WindowModal);
    chooser->setLabelText(QFileDialog::Accept, accept);
    return chooser;
}

// Answers `done` once: with what was chosen, or with `none` when the dialog
// closes unanswered; the flag says it was answered.
template <typename Answer, typename Signal, typename Convert>
std::shared_ptr<bool> answerOnce(QFileDialog* chooser, Signal signal, Convert convert, Answer none,
                std::function<void(Answer)> done)
{
    auto answered = std::make_shared<bool>(false);
    // The chooser is also the connection's context, so both handlers and their copies of done go
    // away with it. The flag is set before done runs, because finished follows a selection and
    // would otherwise answer a second time with none.
    QObject::connect(chooser, signal, chooser, [done, answered, convert](const auto& chosen) {
        *answered = true;
        done(convert(chosen));
    });
    QObject::connect(chooser, &QFileDialog::finished, chooser, [done, answered, none](int) {
        if (!*answered)
            done(none);
    });
    // Opened only once both signals are connected, so no answer can be missed.
    chooser->open();
    return answered;
}

// Files by their paths: Qt's own dialog tells only those, a desktop's dialog both.
QList<QUrl> asUrls(const QStringList& paths)
{
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    return urls;
}
} // namespace

Pickers Pickers::desktop(QWidget* window)
{
    Pickers pickers;
    // The choosers keep the bare window pointer, so they may be called only while that window
    // lives.
    pickers.folder = [window](const QString& start, std::function<void(std::optional<QString>)> done) {
        QFileDialog* chooser =
            dialog(window, tr("Choose a folder for files received from your phone."), tr("Choose"), start);
        chooser->setFileMode(QFileDialog::Directory);
        chooser->setOption(QFileDialog::ShowDirsOnly);
        answerOnce<std::optional<QString>>(chooser, &QFileDialog::fileSelected,
                                           [](const QString& path) { return std::optional(path); }, std::nullopt,
                                           std::move(done));
    };
    pickers.files = [window](std::function<void(QList<QUrl>)> done) {
        QFileDialog* chooser = dialog(window, tr("Choose files or a folder to send to your phone"), tr("Send"));
        chooser->setFileMode(QFileDialog::ExistingFiles);
        answerOnce<QList<QUrl>>(chooser, &QFileDialog::filesSelected, asUrls, {}, std::move(done));
    };
    pickers.folderToSend = [window](std::function<void(QList<QUrl>)> done) {
        QFileDialog* chooser = dialog(window, tr("Choose a folder to send to your phone"), tr("Send"));
        chooser->setFileMode(QFileDialog::Directory);
        chooser->setOption(QFileDialog::ShowDirsOnly);
        answerOnce<QList<QUrl>>(chooser, &QFileDialog::filesSelected, asUrls, {}, std::move(done));
    };
    pickers.saveFile = [window](const QString& suggestedName, std::function<void(std::optional<QUrl>)> done) {
        QFileDialog* chooser = dialog(window, tr("Save a Copy"), tr("Save"));
        chooser->setAcceptMode(QFileDialog::AcceptSave);
        chooser->setFileMode(QFileDialog::AnyFile);
        chooser->selectFile(suggestedName);
        // An empty path counts as an answer but is passed on as none, so done never gets an empty
        // URL.
        answerOnce<std::optional<QUrl>>(
            chooser, &QFileDialog::fileSelected,
            [](const QString& path) { return path.isEmpty() ? std::nullopt : std::optional(QUrl::fromLocalFile(path)); },
            std::nullopt, std::move(done));
    };
    pickers.file = [window](const QString& title, const QStringList& mimeFilters, QObject* owner,
                            std::function<void(std::optional<QString>)> done) {
        QFileDialog* chooser = dialog(window, title, tr("Attach"), pictures());
        chooser->setFileMode(QFileDialog::ExistingFile);
        chooser->setMimeTypeFilters(mimeFilters);
        const auto answered = answerOnce<std::optional<QString>>(
            chooser, &QFileDialog::fileSelected, [](const QString& path) { return std::optional(path); }, std::nullopt,
            std::move(done));
        // The view that asked is gone: so is its question.
        if (owner)
            QObject::connect(owner, &QObject::destroyed, chooser, [chooser, answered] {
                *answered = true;
                // Rejecting emits finished; with the flag already set, its handler leaves done
                // uncalled, since done may point into the owner being destroyed. Once the dialog
                // is gone this connection is gone too, so a later end of the owner touches
                // nothing.
                chooser->reject();
            });
    };
    return pickers;
}

} // namespace nimbrel
