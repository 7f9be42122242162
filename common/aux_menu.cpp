// Menu colour entries.
#include "common/aux_menu.h"

#include <initializer_list>

namespace tsr {

Rgb rgbOfNumber(int colour) { return {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF}; }

void fillMenuThemes(MenuColourTable& table, int c1, int c2, int c3)
{
    auto put = [&table](std::initializer_list<int> entries, int colour) {
        for (int k : entries) table[static_cast<std::size_t>(k - 1)] = colour;
    };
    put({1, 11, 15, 18}, c1);
    put({2, 12, 16, 17}, c2);
    put({6, 7, 13, 14}, c3);
    put({3, 8}, Rgb{0, 0, 0}.number());
    put({4, 9, 20}, Rgb{255, 255, 255}.number());
    put({5, 10}, Rgb{164, 164, 164}.number());
    put({19}, Rgb{168, 169, 163}.number());
    put({21, 22, 23, 24}, Rgb{10, 36, 106}.number());
}

} // namespace tsr
