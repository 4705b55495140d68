// The baseline of the shell's figures: a bare Qt Widgets window, linked with
// nothing of the program. With --holding-large-phone it also holds the large
// phone as plain lists, and prints its resident memory once on screen.
#include "support/LargePhone.h"
#include "support/ResidentMemory.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool holding = argc == 2 && std::strcmp(argv[1], "--holding-large-phone") == 0;
    const nimbrel::bench::LargePhone phone = holding ? nimbrel::bench::makeLargePhone() : nimbrel::bench::LargePhone {};
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(658, 460);
    window.show();
    QTimer::singleShot(1000, [] { std::printf("rss %lld\n", nimbrel::bench::residentBytes()), std::fflush(stdout); });
    return app.exec();
}
