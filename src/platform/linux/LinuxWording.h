#pragma once

#include <QString>
#include <QTranslator>

namespace nimbrel {

// The designed texts name places and keys of another desktop ("this Mac",
// "Finder", "Command-V", "System Settings"); this rewords just those, so
// nobody is sent somewhere that does not exist here. Other texts pass as they are.
QString linuxWording(const QString& text);
// Compiles the rewordings on a thread of their own, so that the first text
// that needs them, early in the program's start, finds them ready.
void prepareLinuxWording();

// Installed by each program before its first window: every tr() text passes
// through `linuxWording`.
class LinuxWordingTranslator final : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

} // namespace nimbrel
