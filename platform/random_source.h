// A uniform pseudo-random source, seeded from the clock once per program run.
#pragma once

namespace tsr {

/// A uniform real number in [low, high).
double uniformRandom(double low, double high);

} // namespace tsr
