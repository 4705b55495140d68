/*
 * Builds three choosers on QFileDialog and packs them as functions in one Pickers value. Each call
 * makes a fresh dialog, sets what may be picked, ties the caller's callback to it and only then
 * opens it, so the answer comes after the call has returned. The window is captured as a plain
 * pointer, so it has to outlive the functions that hold it.
 */
#include "ui/main-window/Pickers.h"

#include <QCoreApplication>
#include <QFileDialog>

namespace nimbrel {

namespace {
QString tr(const char* text)
{
    return QCoreApplication::translate("Pickers", text);
}

QFileDialog* dialog(QWidget* window, const QString& message, const QString& accept)
{
    // Made anew for each question and freed by Qt once closed, so callers keep no pointer to it
    // beyond its signals.
    auto* chooser = new QFileDialog(window, message);
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    chooser->setWindowModality(Qt::WindowModal);
    chooser->setLabelText(QFileDialog::Accept, accept);
    return chooser;
}

// Answers `done` once: with what `chosen` reports, or `none` when the chooser closes without it.
template <typename Value, typename Signal>
std::shared_ptr<bool> answerOnce(QFileDialog* chooser, Signal chosen, std::function<void(Value)> done, Value none)
{
    // Shared by both handlers and the caller, since each lambda holds its own copy of what it
    // captures.
    auto answered = std::make_shared<bool>(false);
    QObject::connect(chooser, chosen, chooser, [done, answered](const auto& value) {
        *answered = true;
        done(Value(value));
    });
    // Finishing follows a choice as well as a cancel, so the flag tells them apart: after a choice
    // it is already true and `none` is not sent on top.
    QObject::connect(chooser, &QFileDialog::finished, chooser, [done, answered, none](int) {
        if (!*answered)
            done(none);
    });
    return answered;
}
} // namespace

Pickers Pickers::desktop(QWidget* window)
{
    Pickers pickers;
    pickers.folder = [window](const QString& start, std::function<void(std::optional<QString>)> done) {
        QFileDialog* chooser = dialog(window, tr("Choose a folder for files received from your phone."), tr("Choose"));
        chooser->setFileMode(QFileDialog::Directory);
        chooser->setOption(QFileDialog::ShowDirsOnly);
        chooser->setDirectory(start);
        answerOnce<std::optional<QString>>(chooser, &QFileDialog::fileSelected, done, std::nullopt);
        chooser->open();
    };
    pickers.files = [window](std::function<void(QList<QUrl>)> done) {
        QFileDialog* chooser = dialog(window, tr("Choose files or a folder to send to your phone"), tr("Send"));
        chooser->setFileMode(QFileDialog::ExistingFiles);
        answerOnce<QList<QUrl>>(chooser, &QFileDialog::urlsSelected, done, {});
        chooser->open();
    };
    pickers.file = [window](const QString& title, const QStringList& mimeFilters, QObject* owner,
                            std::function<void(std::optional<QString>)> done) {
        QFileDialog* chooser = dialog(window, title, tr("Attach"));
        chooser->setFileMode(QFileDialog::ExistingFile);
        chooser->setMimeTypeFilters(mimeFilters);
        const auto answered = answerOnce<std::optional<QString>>(chooser, &QFileDialog::fileSelected, done, std::nullopt);
        // The view that asked is gone: so is its question.
        if (owner)
            QObject::connect(owner, &QObject::destroyed, chooser, [chooser, answered] {
                *answered = true;
                // The flag goes up first because reject() makes the dialog finish, and the handler
                // there would otherwise call `done` for a view that no longer exists.
                chooser->reject();
            });
        chooser->open();
    };
    return pickers;
}

} // namespace nimbrel
