// Engine telegraph, autopilot, hand steering and speed ramp of the own ship.
#include "radar/ship_dynamics.h"

#include <algorithm>

namespace tsr {
namespace {

constexpr double kSpeedStep = 0.05;   // knots gained or lost each second

const TelegraphOrder& orderOfRow(const RadarState& s, int row)
{
    static const TelegraphOrder none{};
    if (s.AV.empty()) return none;
    const int i = std::clamp(row, 1, static_cast<int>(s.AV.size())) - 1;
    return s.AV[static_cast<std::size_t>(i)];
}

// One autopilot second towards set course sc at rate r; true on arrival.
bool autopilotStep(double& c, double sc, double r)
{
    if (sc == c) return true;
    if (sc > c && sc <= c + 180) {   // to starboard
        c += r;
        return c >= sc;
    }
    if (sc > c + 180) {              // to port across north
        if (c > 0) {
            c -= r;
            return false;
        }
        c = 360 - r;
        return c <= sc;
    }
    if (sc >= c - 180) {             // to port
        c -= r;
        return c <= sc;
    }
    if (c < 360) {                   // to starboard across north
        c += r;
        return false;
    }
    c = r;
    return c >= sc;
}

// One hand-steering second with step d (rate × rudder); the part beyond north is dropped.
void handStep(double& c, double d)
{
    if (d < 0) {
        c += d;
        if (c < 0) c = 360 + d;
    } else if (d > 0) {
        c += d;
        if (c > 360) c = d;
    }
}

std::optional<std::string> statusText(const RadarState& s)
{
    if (s.LSETCURS && s.LSETV) return std::string(kMsgCourseAndSpeed);
    if (s.LSETCURS) return std::string(kMsgCourse);
    if (s.LSETV) return std::string(kMsgSpeed);
    return std::nullopt;
}

} // namespace

int telegraphRowOfSpeed(const RadarState& s, double speed)
{
    for (std::size_t i = 0; i < s.AV.size(); ++i)
        if (s.AV[i].speed == speed) return static_cast<int>(i) + 1;
    return 0;
}

int INITSHIP(RadarState& s)
{
    s.VALTEL = telegraphRowOfSpeed(s, amanNumber(s, aman::kOwnSpeed));
    s.LSETCURS = false;
    s.LSETCURS1 = false;
    s.LSETV = false;
    return s.VALTEL == 0 ? 1 : s.VALTEL;
}

void CHANGETEL(RadarState& s, int orderedRow)
{
    if (orderedRow != s.VALTEL) s.LSETV = true;
}

ShipTick TIMERSHIP(RadarState& s, const ShipControls& ctl)
{
    ShipTick out;
    out.message = statusText(s);

    const double r = orderOfRow(s, ctl.orderedRow).rateOfTurn;
    double c = amanNumber(s, aman::kOwnCourse);
    if (s.LAVTO) {
        if (s.LSETCURS) {
            s.LSETCURS1 = true;
            const double sc = ctl.setCourseTenths / 10.0;
            if (autopilotStep(c, sc, r)) {
                c = sc;
                s.LSETCURS = false;
            }
            out.courseChanged = true;
        }
    } else if (ctl.rudder == 0) {
        s.LSETCURS = false;
        s.LSETCURS1 = false;
    } else {
        s.LSETCURS = true;
        s.LSETCURS1 = true;
        handStep(c, r * ctl.rudder);
        out.courseChanged = true;
    }
    setAmanNumber(s, aman::kOwnCourse, c);

    if (s.LSETV) {
        const int o = std::clamp(ctl.orderedRow, 1, static_cast<int>(s.AV.size()));
        const double target = orderOfRow(s, o).speed;
        double v = amanNumber(s, aman::kOwnSpeed);
        if (s.VALTEL > o) {
            v += kSpeedStep;
            if (v >= target) {
                v = target;
                s.VALTEL = o;
                s.LSETV = false;
            }
        } else if (s.VALTEL < o) {
            v -= kSpeedStep;
            if (v <= target) {
                v = target;
                s.VALTEL = o;
                s.LSETV = false;
            }
        }
        setAmanNumber(s, aman::kOwnSpeed, v);
        out.speedChanged = true;
    }
    return out;
}

bool SETAVTO(RadarState& s)
{
    s.LAVTO = !s.LAVTO;
    if (s.LAVTO) {
        s.LSETCURS = false;
        s.LSETCURS1 = false;
    }
    return s.LAVTO;
}

std::array<Rgb, 4> CHANGERU(int rudder)
{
    constexpr Rgb red{200, 0, 0}, green{0, 200, 0}, white{255, 255, 255};
    switch (rudder) {
    case -2: return {red, red, white, white};
    case -1: return {white, red, white, white};
    case 1: return {white, white, green, white};
    case 2: return {white, white, green, green};
    default: return {white, white, white, white};
    }
}

} // namespace tsr
