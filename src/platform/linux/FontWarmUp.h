#pragma once

#include <latch>
#include <thread>

namespace nimbrel {

// The desktop's font configuration and Qt's list of its fonts are the longest
// wait before the first text can be laid out. Both are kept for the whole
// program, so one thread makes them while the application and its window are.
// Made before the application; end() it before the application goes.
class FontWarmUp {
public:
    // Starts reading the configuration.
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // Once the application exists: Qt's list of fonts follows the configuration.
    void listFonts();
    // Joins the thread; the destructor does it too.
    void end();
    // Blocks until the configuration is read. Call it before this thread's
    // first use of a font: one made meanwhile would read it a second time.
    void awaitConfiguration();

private:
    std::latch configured_ {1};
    std::latch listing_ {1};
    bool list_ = false;
    std::jthread thread_;
};

} // namespace nimbrel
