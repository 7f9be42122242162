// A list of texts packed into one text with 2-byte length prefixes, and back.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tsr {

/// The longest element a 2-byte signed length can describe.
inline constexpr std::size_t kPackedElementMax = 32767;

/// For each text in order: its length as 2 bytes little-endian, then its bytes. No value when a text is
/// longer than kPackedElementMax bytes: its length would not fit and the packed text would be corrupt.
std::optional<std::string> ARRAY2STR(const std::vector<std::string>& texts);

/// The texts of a packed text. On a text ARRAY2STR did not make, decoding keeps what it has read so
/// far and stops at a negative length; a length running past the end takes the bytes that remain; a
/// single byte left over after the last element is ignored.
std::vector<std::string> STR2ARRAY(std::string_view packed);

} // namespace tsr
