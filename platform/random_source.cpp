// The program's one random generator.
#include "platform/random_source.h"

#include <chrono>
#include <random>

namespace tsr {

double uniformRandom(double low, double high)
{
    static std::mt19937_64 gen(static_cast<unsigned long long>(std::chrono::system_clock::now().time_since_epoch().count()));
    if (!(high > low)) return low;
    std::uniform_real_distribution<double> dist(low, high);
    const double v = dist(gen);
    return v < high ? v : low;  // the distribution may round up to high
}

} // namespace tsr
