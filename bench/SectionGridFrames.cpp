// A scroll frame of photos by day: a grid of 10,000 cells in 300 sections
// under full-width headers, against one of 100 cells in 3 sections.
#include "support/ListFrames.h"

#include <QLabel>

#include <algorithm>

namespace {
bool isDay(const QString& key)
{
    return key.startsWith(u"day-");
}

QWidget* makeCell(const QString& key)
{
    auto* label = new QLabel(key);
    if (!isDay(key)) {
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        label->setBackgroundRole(QPalette::Mid);
    }
    return label;
}

// Three days to a hundred cells: 300 days for 10,000.
void openGrid(nimbrel::bench::ScrolledList& grid, int cells)
{
    const int days = std::max(1, cells * 3 / 100);
    QList<QString> keys;
    for (int day = 0; day < days; ++day) {
        keys.append(QStringLiteral("day-%1").arg(day));
        for (int i = day * cells / days; i < (day + 1) * cells / days; ++i)
            keys.append(QStringLiteral("photo-%1").arg(i));
    }
    grid.list.setGrid(80, 6);
    grid.list.setPadding({12, 12, 12, 12});
    grid.span = 1500;
    grid.open(keys);
}
} // namespace

int main(int argc, char** argv)
{
    return nimbrel::bench::compareFrames(argc, argv, "section grid frame, 10,000 vs 100 cells",
                                         {.make = makeCell, .isSection = isDay}, openGrid, 10000, 100);
}
