// Another program on the same display, as a file manager is: a small window
// at the given place that either drags one file out (a press and a move past
// the drag distance start a real drag of its URL) or takes files dropped on
// it. It says on its output what happens, and ends when its input does.
//
//     drag_peer FILE X Y      drags FILE out
//     drag_peer --take X Y    takes drops, one "took URL" line a file
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSocketNotifier>
#include <QUrl>
#include <QWidget>

#include <cstdio>
#include <utility>

#include <unistd.h>

namespace {

void say(const QByteArray& line)
{
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
}

class Peer : public QWidget {
public:
    // Drags `file` out, or takes drops when it is empty.
    explicit Peer(QUrl file)
        : file_(std::move(file))
    {
        setWindowTitle(QStringLiteral("Other program"));
        setAcceptDrops(file_.isEmpty());
    }

protected:
    // Said at the first paint, once the window is on the display: a press
    // before that would land on whatever was there.
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), QColor(60, 120, 200));
        if (!std::exchange(painted_, true))
            say("shown");
    }
    void mousePressEvent(QMouseEvent* event) override { pressedAt_ = event->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (file_.isEmpty() || !(event->buttons() & Qt::LeftButton)
            || (event->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance())
            return;
        auto* data = new QMimeData;
        data->setUrls({file_});
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        // The target under the pointer takes it: the moment a hand may let go.
        QObject::connect(drag, &QDrag::actionChanged, [](Qt::DropAction action) {
            if (action != Qt::IgnoreAction)
                say("accepted");
        });
        say("dragging");
        const Qt::DropAction done = drag->exec(Qt::CopyAction);
        // Still here: the target reads the data from this program after the drop.
        say(done == Qt::CopyAction ? "dropped" : "refused");
    }
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (!event->mimeData()->hasUrls())
            return;
        event->acceptProposedAction();
        say("entered");
    }
    void dragMoveEvent(QDragMoveEvent* event) override { event->acceptProposedAction(); }
    void dropEvent(QDropEvent* event) override
    {
        for (const QUrl& url : event->mimeData()->urls())
            say("took " + url.toEncoded());
        event->acceptProposedAction();
    }

private:
    QUrl file_;
    QPoint pressedAt_;
    bool painted_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const QByteArray what = argv[1];
    Peer peer(what == "--take" ? QUrl() : QUrl::fromLocalFile(QString::fromLocal8Bit(what)));
    peer.setGeometry(QString::fromLatin1(argv[2]).toInt(), QString::fromLatin1(argv[3]).toInt(), 120, 120);
    peer.show();
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&input] {
        char byte;
        if (::read(STDIN_FILENO, &byte, 1) <= 0) {
            input.setEnabled(false);
            QApplication::quit();
        }
    });
    return app.exec();
}
