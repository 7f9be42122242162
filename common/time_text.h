// Time texts "hh:mm:ss" to seconds and back.
#pragma once

#include <string>
#include <string_view>

namespace tsr {

/// Seconds of a time text: hours from characters 1-2, minutes from 4-5 and seconds from the last two
/// characters, each the number at the start of its piece (a piece without one counts 0). Pieces are not
/// checked against clock limits ("00:75:00" is 4500 s); parts of a text too short to hold a piece count 0.
long long TIME2SEC(std::string_view text);

/// "hh:mm:ss" of a number of seconds, two digits each (hours grow wider past 99); negative: "-" in front.
std::string secondsToTimeText(long long seconds);

} // namespace tsr
