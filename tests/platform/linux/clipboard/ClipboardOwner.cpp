// Another program on the test's display that copies: it puts the given types
// on the clipboard, says so, and holds the clipboard until it is ended.
// Arguments: pairs of a MIME type and its data in base64. With "--read" it
// prints the clipboard's text (and then the primary selection's) in base64
// instead, and ends.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.value(0) == u"--read") {
        for (QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection})
            std::printf("%s\n", QGuiApplication::clipboard()->text(mode).toUtf8().toBase64().constData());
        return 0;
    }
    auto* data = new QMimeData;
    for (qsizetype i = 0; i + 1 < arguments.size(); i += 2) {
        const QByteArray bytes = QByteArray::fromBase64(arguments[i + 1].toLatin1());
        // Plain text goes as Qt offers it to other programs (UTF8_STRING and the rest).
        if (arguments[i] == u"text/plain")
            data->setText(QString::fromUtf8(bytes));
        else
            data->setData(arguments[i], bytes);
    }
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
    std::printf("copied\n");
    std::fflush(stdout);
    return app.exec();
}
