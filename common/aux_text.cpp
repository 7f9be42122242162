// Case table and identifiers.
#include "common/aux_text.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace tsr {
namespace {

// The 32 pairs: each lower-case letter stands 0x20 above its capital.
constexpr unsigned char kFirstCapital = 0xC0, kLastCapital = 0xDF, kFirstSmall = 0xE0;

std::string mapBytes(std::string_view text, unsigned char from, unsigned char to)
{
    std::string out(text);
    for (char& c : out) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= from && b <= from + (kLastCapital - kFirstCapital)) c = static_cast<char>(b - from + to);
    }
    return out;
}

} // namespace

std::string UPPERR(std::string_view text) { return mapBytes(text, kFirstSmall, kFirstCapital); }
std::string LOWERR(std::string_view text) { return mapBytes(text, kFirstCapital, kFirstSmall); }

std::string trimBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

ClockReading readClock()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    ClockReading r;
    r.year = tm.tm_year + 1900;
    r.dayOfYear = tm.tm_yday + 1;
    r.msSinceMidnight = (tm.tm_hour * 3600LL + tm.tm_min * 60LL + tm.tm_sec) * 1000 + ms;
    return r;
}

std::string CREATEID(std::string_view prefix, const ClockReading& now)
{
    char digits[40];
    std::snprintf(digits, sizeof digits, "%d%03d%06lld", ((now.year % 10) + 10) % 10, now.dayOfYear,
                  static_cast<long long>(now.msSinceMidnight / 100));
    return std::string(prefix) + digits;
}

std::string CREATEID(std::string_view prefix) { return CREATEID(prefix, readClock()); }

} // namespace tsr
