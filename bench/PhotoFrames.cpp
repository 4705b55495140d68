// The Photos section and the preview against baselines of the same run, in
// alternating rounds: a grid frame while scrolling 10,000 photos against 100;
// the section's first picture after a new listing with 10,000 photos against
// 100; Space on a 12-megapixel JPEG to the preview's first picture, in a
// window made for it, against Space on a bare widget making a window that
// shows it at that size; Save a Copy of 1 GiB against cp.
#include "support/Report.h"
#include "support/TempFolder.h"
#include "ui/common/PreviewBodies.h"
#include "ui/common/PreviewWindow.h"
#include "ui/common/SaveCopyFlow.h"
#include "ui/files/PhotoThumbnail.h"
#include "ui/files/PhotosPane.h"
#include "ui/kit/ImageCache.h"
#include "ui/kit/KeyedList.h"
#include "ui/main-window/WindowFixture.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTest>

#include <chrono>
#include <memory>

namespace {

using namespace nimbrel;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

QString writeJpeg(const QString& path, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0, QColor(40, 90, 160));
    sky.setColorAt(1, QColor(230, 150, 80));
    painter.fillRect(image.rect(), sky);
    painter.end();
    image.save(path, "JPEG", 90);
    return path;
}

struct Phone {
    testing::WindowFixture f;
    QPixmap frame {760, 640};
    QList<PhotoItem> items;

    Phone(int photos, const QString& thumbnail)
    {
        MainWindow& window = f.open();
        window.resize(760, 640);
        f.pair();
        f.apply(device_event::ReachabilityChanged {true});
        const QDateTime now = f.clock.now();
        for (int i = 0; i < photos; ++i) {
            PhotoItem item;
            item.id = QStringLiteral("sftp-%1").arg(i);
            item.fileName = QStringLiteral("IMG_%1.jpg").arg(i);
            item.takenAt = now.addSecs(-600 * i); // about 140 a day
            item.byteSize = 4 << 20;
            item.thumbnailURL = QUrl::fromLocalFile(thumbnail);
            items.append(item);
        }
        list();
        f.state().select(AppSection::photos);
        window.show();
        paint();
        f.window->images().waitForDecodes();
        paint();
    }
    // A new listing, as a refresh brings it: the newest photo has grown since.
    void list()
    {
        items.first().byteSize += 1;
        f.apply(device_event::PhotosUpdated {PhotoLibrary {photo_library_status::Ready {}, items}});
    }
    void paint()
    {
        f.turn();
        f.window->render(&frame);
    }
    KeyedList* grid() const { return f.window->findChild<PhotosPane*>()->grid(); }
};

// Milliseconds for a scroll step down and one back, each to its painted frame.
double scrollFrame(Phone& phone)
{
    QScrollBar* bar = phone.grid()->verticalScrollBar();
    const auto start = Clock::now();
    bar->setValue(600);
    phone.paint();
    bar->setValue(300);
    phone.paint();
    return since(start) / 2;
}

// Milliseconds from choosing the section, on the first visit after a new
// listing, to its first painted frame.
double firstPicture(Phone& phone)
{
    phone.f.state().select(AppSection::media);
    phone.list();
    phone.f.turn();
    const auto start = Clock::now();
    phone.f.state().select(AppSection::photos);
    phone.paint();
    return since(start);
}

// Milliseconds from a key press to the first picture it brings, polling as
// the program idles meanwhile.
template <typename Shown>
double fromSpace(QWidget* target, Shown shown)
{
    const auto start = Clock::now();
    QTest::keyClick(target, Qt::Key_Space);
    while (!shown())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return since(start);
}

// Space on the Photos pane's one photo, already on this machine, to the
// preview's first picture, in a preview window made for the round.
struct PreviewHost {
    Phone phone;
    QPixmap frame;
    QSize picture; // as the preview decoded it

    explicit PreviewHost(const QString& photo)
        : phone(1, photo)
    {
        phone.items.first().localURL = QUrl::fromLocalFile(photo);
        phone.list();
        phone.paint();
    }
    double show()
    {
        auto* cell = phone.f.window->findChild<PhotoThumbnail*>();
        cell->setFocus();
        const double elapsed = fromSpace(cell, [this] {
            PreviewWindow* window = PreviewWindow::existing();
            if (!window || !window->isLoaded())
                return false;
            frame = window->grab();
            picture = window->bodies().picture()->picture().size();
            return true;
        });
        PreviewWindow::existing()->end();
        delete PreviewWindow::existing();
        QCoreApplication::processEvents();
        return elapsed;
    }
};

// A bare Qt window that paints one picture.
class PictureWindow : public QWidget {
public:
    QImage picture;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawImage(QPoint(0, 0), picture);
    }
};

// A bare widget whose Space makes a window showing the picture decoded at
// `size`.
class BareHost : public QWidget {
public:
    BareHost(QString path, QSize size)
        : path_(std::move(path))
        , size_(size)
    {
        setFocusPolicy(Qt::StrongFocus);
    }
    std::unique_ptr<PictureWindow> window;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() != Qt::Key_Space)
            return QWidget::keyPressEvent(event);
        QImageReader reader(path_);
        reader.setAutoTransform(true);
        reader.setScaledSize(size_);
        window = std::make_unique<PictureWindow>();
        window->picture = reader.read();
        window->resize(760, 560);
        window->show();
    }

private:
    QString path_;
    QSize size_;
};

double bareWindow(BareHost& host)
{
    QPixmap frame;
    const double elapsed = fromSpace(&host, [&] {
        if (!host.window)
            return false;
        frame = host.window->grab();
        return true;
    });
    host.window.reset();
    return elapsed;
}

double copy(const QString& source, const QString& target)
{
    QFile::remove(target);
    const auto start = Clock::now();
    saveCopyTo(QUrl::fromLocalFile(source), QUrl::fromLocalFile(target));
    return since(start);
}

double cp(const QString& source, const QString& target)
{
    QFile::remove(target);
    const auto start = Clock::now();
    QProcess::execute(QStringLiteral("cp"), {source, target});
    return since(start);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::TempFolder scratch;
    const QString thumbnail = writeJpeg(scratch.file(QStringLiteral("thumb.jpg")), {256, 192});
    bool ok = true;
    {
        Phone large(10000, thumbnail);
        Phone small(100, thumbnail);
        bench::Rounds scrolling;
        for (int round = 0; round < 61; ++round) {
            const double figure = scrollFrame(large);
            const double baseline = scrollFrame(small);
            if (round >= 1) {
                scrolling.figure.push_back(figure);
                scrolling.baseline.push_back(baseline);
            }
        }
        ok = bench::reportAtMost("photo grid scroll frame, 10,000 vs 100", "ms", scrolling, 1.2) && ok;
        bench::Rounds opening;
        for (int round = 0; round < 21; ++round) {
            const double figure = firstPicture(large);
            const double baseline = firstPicture(small);
            if (round >= 1) {
                opening.figure.push_back(figure);
                opening.baseline.push_back(baseline);
            }
        }
        ok = bench::reportAtMost("photos first picture, 10,000 vs 100", "ms", opening, 1.5) && ok;
    }
    {
        const QString photo = writeJpeg(scratch.file(QStringLiteral("IMG_12MP.jpg")), {4000, 3000});
        PreviewHost host(photo);
        host.show();
        BareHost bare(photo, host.picture);
        bare.show();
        bench::Rounds rounds;
        for (int round = 0; round < 11; ++round) {
            const double figure = host.show();
            const double baseline = bareWindow(bare);
            if (round >= 1) {
                rounds.figure.push_back(figure);
                rounds.baseline.push_back(baseline);
            }
        }
        ok = bench::reportAtMost("preview of a 12 MP JPEG vs a bare window", "ms", rounds, 1.3) && ok;
    }
    {
        const QString source = scratch.file(QStringLiteral("big.bin"));
        QFile big(source);
        big.open(QIODevice::WriteOnly);
        QByteArray block(8 << 20, Qt::Uninitialized);
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
        for (int i = 0; i < 128; ++i)
            big.write(block);
        big.close();
        bench::Rounds rounds;
        for (int round = 0; round < 4; ++round) {
            const double figure = copy(source, scratch.file(QStringLiteral("copy.bin")));
            const double baseline = cp(source, scratch.file(QStringLiteral("cp.bin")));
            if (round >= 1) {
                rounds.figure.push_back(figure);
                rounds.baseline.push_back(baseline);
            }
        }
        ok = bench::reportAtMost("save a copy of 1 GiB vs cp", "ms", rounds, 1.5) && ok;
    }
    return ok ? 0 : 1;
}
