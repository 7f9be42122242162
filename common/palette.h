// The program-wide grey palette and the owner-drawn button styles built from it.
#pragma once

#include "platform/rgb.h"

#include <array>
#include <string_view>
#include <vector>

namespace tsr {

/// `ACLR`: light, middle and dark grey at 1, 2 and 3 (index 0 is unused, so the numbers read as everywhere else).
using Palette = std::array<Rgb, 4>;
inline constexpr Palette kGreyPalette{Rgb{}, Rgb{220, 220, 220}, Rgb{196, 196, 196}, Rgb{64, 64, 64}};
extern Palette ACLR;
/// Sets `ACLR` (start-up, once).
void createPalette();

/// One owner-drawn button style.
struct ButtonStyle {
    int id = 0;           ///< the number a button names in its Cargo
    int fillKind = 0;     ///< 1 vertical, 2 two vertical halves, 3 horizontal, 4 two horizontal halves; >4 none; <=0 flat back colour
    Rgb normalFrom, normalTo, hoverFrom, hoverTo;
    Rgb captionNormal, captionHover;
    int borderKind = 0;   ///< 1 rectangle, 2 rounded 8 x 8, other: none
    Rgb borderNormal, borderHover;
};

/// `ABUTSTYLES`: the six styles 0, 1, 2, 4, 5, 6.
extern std::vector<ButtonStyle> ABUTSTYLES;
/// The six styles for a palette.
std::vector<ButtonStyle> makeButtonStyles(const Palette& aclr);
/// Sets `ABUTSTYLES` from `ACLR` (start-up, right after the palette).
void createButtonStyles();

/// The style id a Cargo text names: the number at the start of its first comma-separated piece (none: 0).
int cargoStyleId(std::string_view cargo);
/// The hover picture a Cargo text names (its second piece, trimmed), empty when none.
std::string_view cargoHoverPicture(std::string_view cargo);
/// The style row for a Cargo text: the first row with that id, else the first row.
const ButtonStyle& styleForCargo(const std::vector<ButtonStyle>& styles, std::string_view cargo);

} // namespace tsr
