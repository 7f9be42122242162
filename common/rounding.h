// Rounding with halves away from zero, and numbers written with fixed decimals.
#pragma once

#include <string>

namespace tsr {

/// v rounded to `decimals` places (0 or more), halves away from zero.
double roundHalfAway(double v, int decimals);

/// The nearest whole number, halves away from zero.
long long nearest(double v);

/// v rounded to `decimals` places and written with exactly that many, no blanks, "-" in front when
/// negative; a value that rounds to zero is written without a sign ("0.0", never "-0.0").
std::string formatFixed(double v, int decimals);

} // namespace tsr
