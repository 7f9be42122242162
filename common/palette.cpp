// Palette and button style table.
#include "common/palette.h"

#include <cctype>

namespace tsr {

Palette ACLR = kGreyPalette;
std::vector<ButtonStyle> ABUTSTYLES = makeButtonStyles(kGreyPalette);

void createPalette() { ACLR = kGreyPalette; }

std::vector<ButtonStyle> makeButtonStyles(const Palette& aclr)
{
    const Rgb light = aclr[1], middle = aclr[2], dark = aclr[3];
    const Rgb black{0, 0, 0}, white{255, 255, 255}, grey{128, 128, 128};
    return {
        {0, 3, dark, dark, dark, dark, middle, white, 2, black, light},
        {1, 4, middle, light, light, light, black, black, 2, grey, black},
        {2, 4, white, white, {255, 196, 196}, white, black, {128, 0, 0}, 1, grey, {128, 0, 0}},
        {4, 4, dark, dark, dark, black, middle, light, 1, black, middle},
        {5, 1, white, white, light, light, dark, black, 1, grey, dark},
        {6, 3, dark, dark, dark, dark, middle, white, 1, grey, light},
    };
}

void createButtonStyles() { ABUTSTYLES = makeButtonStyles(ACLR); }

int cargoStyleId(std::string_view cargo)
{
    const std::string_view first = cargo.substr(0, cargo.find(','));
    std::size_t i = 0;
    while (i < first.size() && (first[i] == ' ' || first[i] == '\t')) ++i;
    int id = 0;
    bool any = false;
    for (; i < first.size() && std::isdigit(static_cast<unsigned char>(first[i])); ++i) {
        id = id * 10 + (first[i] - '0');
        any = true;
        if (id > 1000000) break;
    }
    return any ? id : 0;
}

std::string_view cargoHoverPicture(std::string_view cargo)
{
    const auto comma = cargo.find(',');
    if (comma == std::string_view::npos) return {};
    std::string_view rest = cargo.substr(comma + 1);
    rest = rest.substr(0, rest.find(','));
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
    return rest;
}

const ButtonStyle& styleForCargo(const std::vector<ButtonStyle>& styles, std::string_view cargo)
{
    const int id = cargo.empty() ? 0 : cargoStyleId(cargo);
    for (const ButtonStyle& s : styles)
        if (s.id == id) return s;
    return styles.front();
}

} // namespace tsr
