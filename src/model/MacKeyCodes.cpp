#include "model/MacKeyCodes.h"

#include <QHash>

#include <utility>

namespace nimbrel::MacKeyCodes {

namespace {

struct Position {
    quint32 mac;
    quint32 evdev; // linux/input-event-codes.h
};

// Every key a shortcut can use; the modifier keys themselves are not here.
constexpr Position positions[] = {
    // Letters.
    {0, 30}, {1, 31}, {2, 32}, {3, 33}, {4, 35}, {5, 34}, {6, 44}, {7, 45}, {8, 46}, {9, 47}, {11, 48},
    {12, 16}, {13, 17}, {14, 18}, {15, 19}, {16, 21}, {17, 20}, {31, 24}, {32, 22}, {34, 23}, {35, 25},
    {37, 38}, {38, 36}, {40, 37}, {45, 49}, {46, 50},
    // Digits 1 to 0.
    {18, 2}, {19, 3}, {20, 4}, {21, 5}, {23, 6}, {22, 7}, {26, 8}, {28, 9}, {25, 10}, {29, 11},
    // = - ] [ ' ; \ , / . ` and the key beside the left Shift of ISO keyboards.
    {24, 13}, {27, 12}, {30, 27}, {33, 26}, {39, 40}, {41, 39}, {42, 43}, {43, 51}, {44, 53}, {47, 52},
    {50, 41}, {10, 86},
    // Return, Tab, Space, Delete (backspace), Escape, forward delete, Help (Insert).
    {36, 28}, {48, 15}, {49, 57}, {51, 14}, {53, 1}, {117, 111}, {114, 110},
    // Home, Page Up, End, Page Down, and the arrows left, right, down, up.
    {115, 102}, {116, 104}, {119, 107}, {121, 109}, {123, 105}, {124, 106}, {125, 108}, {126, 103},
    // F1 to F20.
    {122, 59}, {120, 60}, {99, 61}, {118, 62}, {96, 63}, {97, 64}, {98, 65}, {100, 66}, {101, 67},
    {109, 68}, {103, 87}, {111, 88}, {105, 183}, {107, 184}, {113, 185}, {106, 186}, {64, 187},
    {79, 188}, {80, 189}, {90, 190},
    // Keypad: 0 to 9, decimal, multiply, plus, clear (Num Lock), divide, enter, minus, equals, comma.
    {82, 82}, {83, 79}, {84, 80}, {85, 81}, {86, 75}, {87, 76}, {88, 77}, {89, 71}, {91, 72}, {92, 73},
    {65, 83}, {67, 55}, {69, 78}, {71, 69}, {75, 98}, {76, 96}, {78, 74}, {81, 117}, {95, 121},
    // Japanese keyboards: yen, underscore (ro), eisu, kana; the menu key.
    {93, 124}, {94, 89}, {102, 123}, {104, 122}, {110, 127},
};

constexpr quint32 evdevToX11 = 8;

const std::pair<QHash<quint32, quint32>, QHash<quint32, quint32>>& tables()
{
    static const auto both = [] {
        std::pair<QHash<quint32, quint32>, QHash<quint32, quint32>> maps;
        for (const Position& position : positions) {
            maps.first.insert(position.mac, position.evdev + evdevToX11);
            maps.second.insert(position.evdev + evdevToX11, position.mac);
        }
        return maps;
    }();
    return both;
}

std::optional<quint32> lookUp(const QHash<quint32, quint32>& table, quint32 code)
{
    const auto found = table.constFind(code);
    if (found == table.constEnd())
        return std::nullopt;
    return *found;
}

} // namespace

std::optional<quint32> x11KeyCode(quint32 macKeyCode)
{
    return lookUp(tables().first, macKeyCode);
}

std::optional<quint32> macKeyCode(quint32 x11KeyCode)
{
    return lookUp(tables().second, x11KeyCode);
}

} // namespace nimbrel::MacKeyCodes
