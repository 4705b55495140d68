// One painted frame of a keyed list of 10,000 rows against one of 100 rows.
#include "support/ListFrames.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>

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
} // namespace

int main(int argc, char** argv)
{
    using namespace nimbrel::bench;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScrolledList longList({makeRow, {}}, {400, 600});
    ScrolledList shortList({makeRow, {}}, {400, 600});
    longList.open(numberedKeys(10000));
    shortList.open(numberedKeys(100));
    return compareFrames("keyed list frame, 10,000 vs 100 rows", longList, shortList) ? 0 : 1;
}
