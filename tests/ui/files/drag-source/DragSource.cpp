// Another program on the same display that drags one file out, as a file
// manager does: a small window at the given place; a press and a move past
// the drag distance start a real drag of the file's URL. It says on its
// output when it is shown, when the drag begins and how it ended, and ends
// when its input does.
//
//     files_drag_source FILE X Y
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSocketNotifier>
#include <QUrl>
#include <QWidget>

#include <cstdio>

#include <unistd.h>

namespace {

void say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

class Source : public QWidget {
public:
    explicit Source(QUrl file)
        : file_(std::move(file))
    {
        setWindowTitle(QStringLiteral("Drag source"));
    }

protected:
    void showEvent(QShowEvent*) override { say("shown"); }
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(60, 120, 200)); }
    void mousePressEvent(QMouseEvent* event) override { pressedAt_ = event->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!(event->buttons() & Qt::LeftButton)
            || (event->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance())
            return;
        auto* data = new QMimeData;
        data->setUrls({file_});
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        say("dragging");
        const Qt::DropAction done = drag->exec(Qt::CopyAction);
        // Still here: the target reads the data from this program after the drop.
        say(done == Qt::CopyAction ? "dropped" : "refused");
    }

private:
    QUrl file_;
    QPoint pressedAt_;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 4)
        return 2;
    Source source(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    source.setGeometry(QString::fromLatin1(argv[2]).toInt(), QString::fromLatin1(argv[3]).toInt(), 120, 120);
    source.show();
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
