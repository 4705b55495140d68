// The baseline of the shell's figures: a bare Qt Widgets window, linked with
// nothing of the program. With --holding-large-phone it also holds the large
// phone as plain lists, and prints its resident memory once on screen. With
// --holding-texts FILE it holds a plain label for each run of text in FILE,
// in that run's face.
#include "support/LargePhone.h"
#include "support/ResidentMemory.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <array>
#include <cstdio>
#include <cstring>

namespace {

// Three columns of labels, so that the window's texts fit its size.
void holdTexts(QWidget& window, const char* path)
{
    QFile file(QString::fromLocal8Bit(path));
    file.open(QIODevice::ReadOnly);
    auto* columns = new QHBoxLayout(&window);
    std::array<QVBoxLayout*, 3> stacks {new QVBoxLayout, new QVBoxLayout, new QVBoxLayout};
    for (QVBoxLayout* stack : stacks)
        columns->addLayout(stack);
    int next = 0;
    for (const QJsonValue& value : QJsonDocument::fromJson(file.readAll()).array()) {
        auto* label = new QLabel(value[QLatin1String("text")].toString());
        QFont font;
        font.fromString(value[QLatin1String("font")].toString());
        label->setFont(font);
        stacks[size_t(next++ % int(stacks.size()))]->addWidget(label);
    }
    for (QVBoxLayout* stack : stacks)
        stack->addStretch();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool holding = argc == 2 && std::strcmp(argv[1], "--holding-large-phone") == 0;
    const nimbrel::bench::LargePhone phone = holding ? nimbrel::bench::makeLargePhone() : nimbrel::bench::LargePhone {};
    QWidget window;
    if (argc == 3 && std::strcmp(argv[1], "--holding-texts") == 0)
        holdTexts(window, argv[2]);
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(658, 460);
    window.show();
    QTimer::singleShot(1000, [] { std::printf("rss %lld\n", nimbrel::bench::residentBytes()), std::fflush(stdout); });
    return app.exec();
}
