// A scroll frame of a transcript: a list anchored at the bottom of 5,000 rows
// of mixed heights, each a wrapped text measured at the list's width, against
// one of 50.
#include "support/ListFrames.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
QWidget* makeBubble(const QString& key)
{
    auto* row = new QWidget;
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* text = new QLabel(key + QStringLiteral(" on my way, see you").repeated(1 + key.back().digitValue() % 4 * 3));
    text->setWordWrap(true);
    layout->addWidget(text);
    layout->addWidget(new QLabel(QStringLiteral("5m ago")));
    return row;
}

void openTranscript(nimbrel::bench::ScrolledList& transcript, int rows)
{
    transcript.list.setAnchor(nimbrel::KeyedList::Anchor::bottom);
    transcript.list.setSpacing(10);
    transcript.list.setPadding({14, 14, 14, 14});
    transcript.span = 1500;
    transcript.open(nimbrel::bench::numberedKeys(rows));
}
} // namespace

int main(int argc, char** argv)
{
    return nimbrel::bench::compareFrames(argc, argv, "bottom-anchored list frame, 5,000 vs 50", {makeBubble, {}},
                                         openTranscript, 5000, 50);
}
