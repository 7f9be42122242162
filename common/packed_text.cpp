// ARRAY2STR and STR2ARRAY.
#include "common/packed_text.h"

#include <cstdint>

namespace tsr {

std::optional<std::string> ARRAY2STR(const std::vector<std::string>& texts)
{
    std::string out;
    for (const std::string& t : texts) {
        if (t.size() > kPackedElementMax) return std::nullopt;
        out += static_cast<char>(t.size() & 0xFF);
        out += static_cast<char>(t.size() >> 8);
        out += t;
    }
    return out;
}

std::vector<std::string> STR2ARRAY(std::string_view packed)
{
    std::vector<std::string> texts;
    std::size_t p = 0;
    while (packed.size() - p >= 2) {
        const auto lo = static_cast<unsigned char>(packed[p]);
        const auto hi = static_cast<unsigned char>(packed[p + 1]);
        const auto n = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | hi << 8));
        if (n < 0) break;  // no text of ours has one; reading on would only produce noise
        p += 2;
        const std::string_view element = packed.substr(p, static_cast<std::size_t>(n));
        texts.emplace_back(element);
        p += element.size();
    }
    return texts;
}

} // namespace tsr
