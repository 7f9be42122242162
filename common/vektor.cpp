// VEKTOR and the vector course rule.
#include "common/vektor.h"

#include <cmath>
#include <numbers>

namespace tsr {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

ScreenPoint along(double row, double col, double bearingRad, double distance)
{
    return {row - distance * std::cos(bearingRad), col + distance * std::sin(bearingRad)};
}

} // namespace

LineSink::~LineSink() = default;

void KeptLineList::line(ScreenPoint from, ScreenPoint to, Rgb colour, int width)
{
    lines.push_back({from, to, colour, width});
}

ScreenPoint VEKTOR(double row, double col, double bearing, double length, double scale, Rgb colour, int width,
                   int mode, LineSink* sink)
{
    const double L = length * scale;
    const double b = bearing * kDegree;
    const ScreenPoint start{row, col};
    const ScreenPoint end = along(row, col, b, L);
    if (mode > 0 && sink) {
        sink->line(start, end, colour, width);
        if (mode == 2) {
            // The last 10 to 2 px drawn thicker show which way the vector points.
            const ScreenPoint p10 = along(row, col, b, L - 10);
            const ScreenPoint p7 = along(row, col, b, L - 7);
            const ScreenPoint p2 = along(row, col, b, L - 2);
            sink->line(p10, p7, colour, width + 2);
            sink->line(p7, p2, colour, width + 2);
        }
    }
    return end;
}

double vectorCourse(ScreenPoint a, ScreenPoint b)
{
    const double dr = a.row - b.row;
    const double dc = a.col - b.col;
    if (dc == 0) return dr >= 0 ? 0.0 : 180.0;
    const double angle = std::atan(dr / dc) / kDegree;
    return dc > 0 ? 270.0 + angle : 90.0 + angle;
}

} // namespace tsr
