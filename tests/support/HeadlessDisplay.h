#pragma once

#include <QProcess>
#include <QString>

#include <memory>

namespace nimbrel::testing {

// An Xvfb server of the test's own, on a display number it picks itself, so a
// test never draws on the machine's display. Ended by its process id.
class HeadlessDisplay {
public:
    HeadlessDisplay();
    ~HeadlessDisplay();
    HeadlessDisplay(const HeadlessDisplay&) = delete;
    HeadlessDisplay& operator=(const HeadlessDisplay&) = delete;

    bool isRunning() const { return !name_.isEmpty(); }
    QString name() const { return name_; } // ":N"
    // Starts openbox on the display, for tests that want real decorations, and
    // waits until it takes windows on.
    bool startWindowManager();

private:
    std::unique_ptr<QProcess> server_;
    std::unique_ptr<QProcess> windowManager_;
    QString name_;
};

} // namespace nimbrel::testing
