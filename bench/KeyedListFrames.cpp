// One painted frame of a keyed list of 10,000 rows against one of 100 rows:
// only the visible rows exist, so the long list should cost the same.
#include "support/Report.h"
#include "ui/kit/KeyedList.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>

#include <chrono>

namespace {
QWidget* makeRow(const QString& key)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->addWidget(new QLabel(key));
    layout->addWidget(new QLabel(QStringLiteral("a line of preview text")));
    row->setFixedHeight(44);
    return row;
}

struct List {
    nimbrel::KeyedList list {{makeRow, {}}};
    QPixmap frame {400, 600};

    explicit List(int rows)
    {
        QList<QString> keys;
        for (int i = 0; i < rows; ++i)
            keys.append(QStringLiteral("row-%1").arg(i));
        list.resize(400, 600);
        list.setKeys(keys);
        list.layoutNow();
    }

    // Frames per second over a scroll through the first screens.
    double framesPerSecond(int frames)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) {
            list.verticalScrollBar()->setValue((i * 37) % 1800);
            list.render(&frame);
        }
        QCoreApplication::processEvents(); // dropped rows are deleted
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        return frames / took.count();
    }
};
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    List longList(10000);
    List shortList(100);
    longList.framesPerSecond(50);
    shortList.framesPerSecond(50);
    nimbrel::bench::Rounds rounds;
    for (int round = 0; round < 9; ++round) {
        rounds.figure.push_back(longList.framesPerSecond(200));
        rounds.baseline.push_back(shortList.framesPerSecond(200));
    }
    // At most 1.2 times the frame time of the short list.
    const bool ok = nimbrel::bench::report("keyed list frame, 10,000 vs 100 rows", "fps", rounds, 1 / 1.2);
    return ok ? 0 : 1;
}
