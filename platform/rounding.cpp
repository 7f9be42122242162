// Rounding and fixed-decimal numbers.
#include "platform/rounding.h"

#include <cmath>
#include <cstdio>

namespace tsr {
namespace {

// Binary arithmetic leaves a value that is exactly a half in decimal a few units of its last place off
// the half (6.75 knots computes as 6.7499999999999716), so a value within a relative 1e-9 of a half
// counts as the half. From 1e8 units on that band would cover a tenth of every unit; such values are
// rounded as they stand.
constexpr double kHalfTolerance = 1e-9;
constexpr double kToleranceLimit = 1e8;

// x rounded to a whole number, halves (and near-halves) away from zero.
double roundUnits(double x)
{
    const double a = std::fabs(x);
    if (std::isfinite(a) && a < kToleranceLimit) {
        const double whole = std::floor(a);
        if (std::fabs(a - (whole + 0.5)) <= kHalfTolerance * a) return std::copysign(whole + 1, x);
    }
    return std::round(x);
}

} // namespace

double roundHalfAway(double v, int decimals)
{
    if (decimals <= 0) return roundUnits(v);
    const double f = std::pow(10.0, decimals);
    return roundUnits(v * f) / f;
}

long long nearest(double v)
{
    return std::llround(roundUnits(v));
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
