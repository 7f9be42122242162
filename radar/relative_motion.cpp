// Relative motion of the targets on the scope.
#include "radar/relative_motion.h"

#include "common/vektor.h"

#include <cmath>

namespace tsr {
namespace {

ScreenPoint centre(const RadarState& s) { return {s.ROWCENT, s.COLCENT}; }

// The polar step of every plot: from p along bearing for `pixels`, drawing nothing.
ScreenPoint step(ScreenPoint p, double bearing, double pixels)
{
    return VEKTOR(p.row, p.col, bearing, pixels, 1, Rgb{}, 1, 0, nullptr);
}

ScreenPoint screenPoint(const RadarState& s, int n)
{
    return {targetValue(s, n, aman::kRow), targetValue(s, n, aman::kCol)};
}

void setScreenPoint(RadarState& s, int n, ScreenPoint p)
{
    setTargetValue(s, n, aman::kRow, p.row);
    setTargetValue(s, n, aman::kCol, p.col);
}

void setRelativeMotion(RadarState& s, int n)
{
    const RelativeMotion rm = TREUG(s, targetValue(s, n, aman::kCourse), targetValue(s, n, aman::kSpeed));
    setTargetValue(s, n, aman::kRelCourse, rm.course);
    setTargetValue(s, n, aman::kRelSpeed, rm.speed);
}

} // namespace

RelativeMotion TREUG(const RadarState& s, double targetCourse, double targetSpeed)
{
    const double co = amanNumber(s, aman::kOwnCourse);
    const double vo = amanNumber(s, aman::kOwnSpeed);
    if (targetSpeed == 0) {
        double course = co + 180;
        if (course > 360) course -= 360;
        return {course, vo};
    }
    const ScreenPoint o = step(centre(s), co, vo);
    const ScreenPoint t = step(centre(s), targetCourse, targetSpeed);
    const double dr = o.row - t.row;
    const double dc = o.col - t.col;
    return {vectorCourse(o, t), std::sqrt(dr * dr + dc * dc)};
}

BearingDistance PELDIST(const RadarState& s, int n)
{
    const ScreenPoint p = screenPoint(s, n);
    const double dr = s.ROWCENT - p.row;
    const double dc = s.COLCENT - p.col;
    const double pixels = std::sqrt(dr * dr + dc * dc);
    // A scale of zero cannot occur on the scope; a division by zero yields 0 all the same.
    const double distance = s.SCALERADAR != 0 ? pixels / s.SCALERADAR : 0.0;
    return {vectorCourse(centre(s), p), distance};
}

ScreenPoint displayPoint(const RadarState& s, ScreenPoint plotted, BearingDistance bd)
{
    if (s.CORIENT == "North") return plotted;
    return step(centre(s), bd.bearing - amanNumber(s, aman::kOwnCourse), bd.distance * s.SCALERADAR);
}

MarkerPlacement INITCEL(RadarState& s, int n)
{
    const ScreenPoint p = step(centre(s), targetValue(s, n, aman::kBearing),
                               targetValue(s, n, aman::kDistance) * s.SCALERADAR);
    setRelativeMotion(s, n);
    setScreenPoint(s, n, p);
    const BearingDistance bd = PELDIST(s, n);
    const ScreenPoint d = displayPoint(s, p, bd);
    const double half = s.HWCEL / 2.0;
    return {d.row - half, d.col - half, s.HWCEL, bd.distance < s.NDAL};
}

TargetStep MOVECEL(RadarState& s, int n, double zoneRadius)
{
    TargetStep out;
    setRelativeMotion(s, n);
    // The distance run in 6 seconds is 1/600 of the speed in knots.
    const double miles = targetValue(s, n, aman::kRelSpeed) / 600.0;
    const ScreenPoint p = step(screenPoint(s, n), targetValue(s, n, aman::kRelCourse), miles * s.SCALERADAR);
    setScreenPoint(s, n, p);
    const BearingDistance bd = PELDIST(s, n);
    setTargetValue(s, n, aman::kBearing, bd.bearing);
    setTargetValue(s, n, aman::kDistance, bd.distance);

    out.zoneBeep = s.LZONEALARM && bd.distance <= zoneRadius;
    if (bd.distance <= 0.1) {
        // -0.1 rather than 0: the course readouts and the log then show that the ship was stopped.
        setAmanNumber(s, aman::kOwnCourse, -0.1);
        setAmanNumber(s, aman::kOwnSpeed, 0);
        out.collisionStop = true;
    }
    const ScreenPoint d = displayPoint(s, p, bd);
    out.marker = {d.row, d.col, s.HWCEL, bd.distance < s.NDAL - 0.1};
    return out;
}

} // namespace tsr
