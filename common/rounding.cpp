// Rounding and fixed-decimal numbers.
#include "common/rounding.h"

#include <cmath>
#include <cstdio>

namespace tsr {

double roundHalfAway(double v, int decimals)
{
    if (decimals <= 0) return std::round(v);
    const double f = std::pow(10.0, decimals);
    return std::round(v * f) / f;
}

long long nearest(double v)
{
    return std::llround(v);
}

std::string formatFixed(double v, int decimals)
{
    decimals = decimals < 0 ? 0 : decimals > 15 ? 15 : decimals;
    double r = roundHalfAway(v, decimals);
    if (r == 0 || std::isnan(r)) r = 0.0;  // drops the sign of a negative zero
    char buf[400];  // room for the widest double written in full
    const int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, r);
    return n > 0 && n < static_cast<int>(sizeof buf) ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

} // namespace tsr
