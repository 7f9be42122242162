// Windows-1251 <-> Unicode: the system keeps its text as Windows-1251 bytes.
#pragma once

#include <string>
#include <string_view>

namespace tsr {

/// Unicode code point of one Windows-1251 byte (undefined bytes map to U+FFFD).
char32_t cp1251ToUnicode(unsigned char byte);

/// Windows-1251 byte of a code point, or '?' when the code page has none.
unsigned char unicodeToCp1251(char32_t cp);

/// Whole texts between Windows-1251 bytes and UTF-8.
std::string cp1251ToUtf8(std::string_view cp1251);
std::string utf8ToCp1251(std::string_view utf8);

} // namespace tsr
