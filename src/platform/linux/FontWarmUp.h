#pragma once

#include <thread>

// The desktop's font configuration and Qt's list of its fonts are the longest
// wait before the first text can be laid out. Both are kept for the whole
// program, so they are made on threads of their own while the application
// and its window are.
namespace nimbrel::font_warm_up {

// Reads the font configuration; started before the application.
std::jthread readConfiguration();

// Lists the fonts once the configuration is read; started once the
// application exists, and ended before it is.
std::jthread listFonts(std::jthread& configuration);

} // namespace nimbrel::font_warm_up
