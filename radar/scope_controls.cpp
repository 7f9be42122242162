// The range step, the knob steps and their hit areas.
#include "radar/scope_controls.h"

#include "platform/rounding.h"

namespace tsr {

int steppedRange(int range, int direction)
{
    if (direction == 1 && range != 3) return range / 2;
    if (direction == 2 && range != 12) return range * 2;
    return range;
}

int markerSide(int range) { return range == 3 ? 6 : (range == 6 ? 5 : 4); }

std::string rangeText(int range, bool withRings)
{
    const std::string r = std::to_string(range);
    return withRings ? r + " (" + std::to_string(range / 3) + ")" : r;
}

std::string vrmText(double miles)
{
    std::string n = formatFixed(miles, 1);
    if (n.size() < 4) n = std::string(4 - n.size(), ' ') + n;
    return "VRM " + n;
}

double steppedEbl(double bearing, double step)
{
    double b = bearing + step;
    if (b == 360) b = 0;
    if (b == -0.5) b = 359;
    return b;
}

double steppedVrm(double miles, double step, int range)
{
    // Whole tenths, so that the comparisons with the range and with 0 hold exactly.
    long long tenths = nearest(miles * 10) + static_cast<long long>(step);
    if (tenths >= range * 10LL) tenths = 0;
    if (tenths < 0) tenths = 1;
    return static_cast<double>(tenths) / 10.0;
}

KnobOverlay knobOverlay(const RadarState& s, const std::string& knob)
{
    if (knob == "imgEBL" && s.LEBL) return KnobOverlay::Ebl;
    if (knob == "imgVRM" && s.LVRM) return KnobOverlay::Vrm;
    return KnobOverlay::None;
}

void stepKnobOverlay(RadarState& s, KnobOverlay overlay, double step)
{
    if (overlay == KnobOverlay::Ebl) s.AEBLVRM.first = steppedEbl(s.AEBLVRM.first, step);
    if (overlay == KnobOverlay::Vrm) s.AEBLVRM.second = steppedVrm(s.AEBLVRM.second, step, s.NDAL);
}

std::optional<KnobPress> knobAt(double row, double col)
{
    constexpr double kTop = 445, kSide = 50;
    constexpr double kEblLeft = 855, kVrmLeft = 945;
    if (!(row > kTop && row < kTop + kSide)) return std::nullopt;
    if (col > kEblLeft && col < kEblLeft + kSide) {
        const bool right = col >= kEblLeft + kSide / 2;
        return KnobPress{"imgEBL", right ? "RU_R" : "RU_L", right ? 0.5 : -0.5};
    }
    if (col > kVrmLeft && col < kVrmLeft + kSide) {
        const bool right = col >= kVrmLeft + kSide / 2;
        return KnobPress{"imgVRM", right ? "RU_R" : "RU_L", right ? 1.0 : -1.0};
    }
    return std::nullopt;
}

} // namespace tsr
