/*
 * Reads and writes the clipboard through Qt and signals changes other than its own writes. Writing
 * remembers the data object put there, and the change handler compares the clipboard's current
 * object with it. Reading gives a snapshot of text, files and the concealed mark.
 */
#include "platform/linux/QtDesktopClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace nimbrel {

namespace {
// KDE's and KeePassXC's mark of a copied password.
const QString concealedType = QStringLiteral("x-kde-passwordManagerHint");
} // namespace

QtDesktopClipboard::QtDesktopClipboard(QObject* parent)
    : DesktopClipboard(parent)
    , clipboard_(QGuiApplication::clipboard())
{
    connect(clipboard_, &QClipboard::changed, this, [this](QClipboard::Mode mode) {
        if (mode != QClipboard::Clipboard)
            return;
        // Our own write is ours while the clipboard still holds it.
        if (ownData_ && clipboard_->mimeData(QClipboard::Clipboard) == ownData_)
            return;
        Q_EMIT changed();
    });
}

ClipboardContent QtDesktopClipboard::content() const
{
    ClipboardContent content;
    const QMimeData* data = clipboard_->mimeData(QClipboard::Clipboard);
    if (!data)
        return content;
    // The mark counts only with the value "secret"; with any other the text is read as usual.
    content.isConcealed = data->hasFormat(concealedType) && data->data(concealedType).trimmed() == "secret";
    const QList<QUrl> urls = data->hasUrls() ? data->urls() : QList<QUrl> {};
    // One local file among the links is enough; web addresses alone do not count.
    content.holdsFiles = std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
    // A concealed item's text is not even read.
    if (!content.isConcealed && data->hasText())
        content.text = data->text();
    return content;
}

bool QtDesktopClipboard::writeText(const QString& text)
{
    if (text.isEmpty())
        return false;
    auto* data = new QMimeData;
    data->setText(text);
    // Set before the clipboard takes the data over, since the change signal can fire within that
    // call. The QPointer empties itself when the clipboard deletes the object.
    ownData_ = data;
    clipboard_->setMimeData(data, QClipboard::Clipboard);
    return clipboard_->mimeData(QClipboard::Clipboard) == data;
}

} // namespace nimbrel
