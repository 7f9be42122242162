// Cyrillic case conversion by a fixed table, blank trimming, and record identifiers made from the clock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tsr {

/// The Windows-1251 letters а..я (0xE0..0xFF) as А..Я (0xC0..0xDF); every other byte, Ё and ё included, as it is.
std::string UPPERR(std::string_view text);
/// А..Я as а..я; every other byte as it is.
std::string LOWERR(std::string_view text);
/// The text without its leading and trailing blanks (' ' only: tabs and line ends stay).
std::string trimBlanks(std::string_view text);

/// A moment as the identifiers need it.
struct ClockReading {
    int year = 0;                          ///< e.g. 2024
    int dayOfYear = 1;                     ///< 1..366
    std::int64_t msSinceMidnight = 0;      ///< 0..86399999
};
/// The local clock now.
ClockReading readClock();

/// prefix + the year's last digit + the day of the year (3 digits) + the whole tenths of a second since
/// midnight (6 digits), each padded with leading zeros.
std::string CREATEID(std::string_view prefix, const ClockReading& now);
/// The same at this moment.
std::string CREATEID(std::string_view prefix);

} // namespace tsr
