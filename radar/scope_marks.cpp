// Bearing scale and antenna marker of the radar scope.
#include "radar/scope_marks.h"

#include "platform/rounding.h"

namespace tsr {
namespace {

constexpr Rgb kScaleGreen{0, 255, 0};

ScreenPoint rayPoint(ScreenPoint from, double angle, double radius)
{
    return VEKTOR(from.row, from.col, angle, radius, 1, Rgb{}, 1, 0, nullptr);
}

// Tick length by the value it marks: 10 px at tens, 7 at fives, 3 otherwise.
double tickEnd(int v, double radius)
{
    if (v % 10 == 0) return radius + 10;
    if (v % 5 == 0) return radius + 7;
    return radius + 3;
}

// Top-left point of the label at angle a, from the outer end q of its tick.
ScreenPoint labelPoint(ScreenPoint q, double a)
{
    if (a <= 90) return {q.row - 20 + a / 10, q.col + a / 10 - 5};
    if (a <= 180) return {q.row - 10 + a / 15, q.col + 20 - a / 6};
    if (a <= 270) return {q.row + 15 - a / 14, q.col - 10 - a / 20};
    return {q.row - 15, q.col - 22};
}

} // namespace

int scaleValue(int r, int a) { return r + a <= 360 ? r + a : r + a - 360; }

BearingScale PAINTGRAD(const RadarState& s, double course)
{
    BearingScale out;
    out.centre = {s.ROWCENT, s.COLCENT};
    out.eraseColour = s.ACLRBACK;
    const int r = static_cast<int>(nearest(course));
    for (int a = 0; a < 360; ++a) {
        const int v = scaleValue(r, a);
        const ScreenPoint p = rayPoint(out.centre, a, s.RADIUS);
        const ScreenPoint q = rayPoint(out.centre, a, tickEnd(v, s.RADIUS));
        out.ticks.push_back({p, q, kScaleGreen, 1});
        if (v % 10 == 0) out.labels.push_back({labelPoint(q, a), v == 360 ? " 0" : std::to_string(v)});
    }
    return out;
}

AntennaDots ANTENNA(RadarState& s)
{
    if (s.NANT >= 360) s.NANT = 0;
    else s.NANT += 2;
    const ScreenPoint from{s.ROWCENT - 1, s.COLCENT - 1};
    return {rayPoint(from, s.NANT, 337), rayPoint(from, s.NANT, 339)};
}

} // namespace tsr
