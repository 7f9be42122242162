// Rounding with halves away from zero, and numbers written with fixed decimals.
#pragma once

#include <string>

namespace tsr {

/// v rounded to `decimals` places (0 or more), halves away from zero. A value within a relative 1e-9 of
/// a half counts as the half: 6.7499999999999716, the binary result of an exact 6.75, gives 6.8. Every
/// number the program rounds or writes with fixed decimals goes through here.
double roundHalfAway(double v, int decimals);

/// The nearest whole number, halves (and values within a relative 1e-9 of a half) away from zero.
long long nearest(double v);

/// v rounded to `decimals` places and written with exactly that many, no blanks, "-" in front when
/// negative; a value that rounds to zero is written without a sign ("0.0", never "-0.0").
std::string formatFixed(double v, int decimals);

} // namespace tsr
