#pragma once

#include <QObject>

#include <functional>

namespace nimbrel {

// Ctrl+Q quits from every window of the program, also where no menu holds
// Quit: watched on the application, where a menu's own Quit takes the key first.
class QuitKey : public QObject {
    Q_OBJECT
public:
    explicit QuitKey(std::function<void()> quit, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> quit_;
};

} // namespace nimbrel
