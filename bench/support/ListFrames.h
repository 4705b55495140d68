#pragma once

// Painted frames of a keyed list while it scrolls, a long list against a short
// one: only the rows in sight exist, so the long list should cost the same.
#include "support/Report.h"
#include "ui/kit/KeyedList.h"

#include <QApplication>
#include <QPixmap>
#include <QScrollBar>

#include <chrono>
#include <functional>
#include <string>

namespace nimbrel::bench {

struct ScrolledList {
    KeyedList list;
    QPixmap frame;
    // How far the frames scroll, from the top or, for a list anchored at the
    // bottom, up from the bottom.
    int span = 1800;

    ScrolledList(KeyedList::Rows rows, QSize size)
        : list(std::move(rows))
        , frame(size)
    {
        list.resize(size);
    }

    void open(QList<QString> keys)
    {
        list.setKeys(std::move(keys));
        list.layoutNow();
    }

    double framesPerSecond(int frames)
    {
        QScrollBar* bar = list.verticalScrollBar();
        const bool fromBottom = list.anchor() == KeyedList::Anchor::bottom;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) {
            const int offset = (i * 37) % span;
            bar->setValue(fromBottom ? bar->maximum() - offset : offset);
            list.render(&frame);
        }
        QCoreApplication::processEvents(); // dropped rows are deleted
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        return frames / took.count();
    }
};

// The program of one figure: a long and a short list of the same rows, each
// opened by `open` with its size, painted in alternating rounds after a
// warm-up; the long list may take at most 1.2 times the short one's frame time.
inline int compareFrames(int argc, char** argv, const std::string& name, const KeyedList::Rows& rows,
                         const std::function<void(ScrolledList& list, int size)>& open, int longSize, int shortSize)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScrolledList figure(rows, {400, 600});
    ScrolledList baseline(rows, {400, 600});
    open(figure, longSize);
    open(baseline, shortSize);
    figure.framesPerSecond(50);
    baseline.framesPerSecond(50);
    Rounds rounds;
    for (int round = 0; round < 9; ++round) {
        rounds.figure.push_back(figure.framesPerSecond(200));
        rounds.baseline.push_back(baseline.framesPerSecond(200));
    }
    return report(name, "fps", rounds, 1 / 1.2) ? 0 : 1;
}

inline QList<QString> numberedKeys(int count)
{
    QList<QString> keys;
    for (int i = 0; i < count; ++i)
        keys.append(QStringLiteral("row-%1").arg(i));
    return keys;
}

} // namespace nimbrel::bench
