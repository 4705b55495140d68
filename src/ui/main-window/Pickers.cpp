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
    auto* chooser = new QFileDialog(window, message);
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    chooser->setWindowModality(Qt::WindowModal);
    chooser->setLabelText(QFileDialog::Accept, accept);
    return chooser;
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
        auto answered = std::make_shared<bool>(false);
        QObject::connect(chooser, &QFileDialog::fileSelected, chooser, [done, answered](const QString& path) {
            *answered = true;
            done(path);
        });
        QObject::connect(chooser, &QFileDialog::finished, chooser, [done, answered](int) {
            if (!*answered)
                done(std::nullopt);
        });
        chooser->open();
    };
    pickers.files = [window](std::function<void(QList<QUrl>)> done) {
        QFileDialog* chooser = dialog(window, tr("Choose files or a folder to send to your phone"), tr("Send"));
        chooser->setFileMode(QFileDialog::ExistingFiles);
        auto answered = std::make_shared<bool>(false);
        QObject::connect(chooser, &QFileDialog::urlsSelected, chooser, [done, answered](const QList<QUrl>& urls) {
            *answered = true;
            done(urls);
        });
        QObject::connect(chooser, &QFileDialog::finished, chooser, [done, answered](int) {
            if (!*answered)
                done({});
        });
        chooser->open();
    };
    pickers.file = [window](const QString& title, const QStringList& mimeFilters, QObject* owner,
                            std::function<void(std::optional<QString>)> done) {
        QFileDialog* chooser = dialog(window, title, tr("Attach"));
        chooser->setFileMode(QFileDialog::ExistingFile);
        chooser->setMimeTypeFilters(mimeFilters);
        auto answered = std::make_shared<bool>(false);
        QObject::connect(chooser, &QFileDialog::fileSelected, chooser, [done, answered](const QString& path) {
            *answered = true;
            done(path);
        });
        QObject::connect(chooser, &QFileDialog::finished, chooser, [done, answered](int) {
            if (!*answered)
                done(std::nullopt);
        });
        // The view that asked is gone: so is its question.
        if (owner)
            QObject::connect(owner, &QObject::destroyed, chooser, [chooser, answered] {
                *answered = true;
                chooser->reject();
            });
        chooser->open();
    };
    return pickers;
}

} // namespace nimbrel
