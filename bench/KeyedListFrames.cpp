// One painted frame of a keyed list of 10,000 rows against one of 100 rows.
#include "support/ListFrames.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
// The row comes back without a parent. Its layout and both labels belong to it, so deleting the
// row frees them.
QWidget* makeRow(const QString& key)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->addWidget(new QLabel(key));
    layout->addWidget(new QLabel(QStringLiteral("a line of preview text")));
    // A fixed height keeps rows equal whatever the key, so the two lists differ only in length.
    row->setFixedHeight(44);
    return row;
}
} // namespace

int main(int argc, char** argv)
{
    using nimbrel::bench::ScrolledList;
    const auto open = [](ScrolledList& list, int rows) { list.open(nimbrel::bench::numberedKeys(rows)); };
    return nimbrel::bench::compareFrames(argc, argv, "keyed list frame, 10,000 vs 100 rows", {makeRow, {}}, open,
                                         10000, 100);
}
