// The menu colour table that SETMENUTHEMES fills from three colours.
#pragma once

#include "platform/rgb.h"

#include <array>

namespace tsr {

/// Colour numbers (r + 256·g + 65536·b) of the menu colour table; entry k (1..28) is at index k − 1.
using MenuColourTable = std::array<int, 28>;

/// The colour of a colour number, and back (Rgb::number()).
Rgb rgbOfNumber(int colour);

/// Sets entries 1..24 from c1, c2, c3 and fixed greys, black, white and a dark blue; 25..28 keep their values.
void fillMenuThemes(MenuColourTable& table, int c1, int c2, int c3);

} // namespace tsr
