// What the range buttons and the two knobs do to the radar's working state: the range step, the EBL and VRM steps
// with their wrap, the knobs' hit areas, and the texts of the range and VRM labels. The window draws what changed.
#pragma once

#include "radar/radar_state.h"

#include <optional>
#include <string>

namespace tsr {

/// The range after "-" (direction 1: halved, 12 to 6 to 3) or "+" (direction 2: doubled, 3 to 6 to 12); at either
/// end, and for any other direction, it stays.
int steppedRange(int range, int direction);
/// The target marker's side in pixels at a range: 6 at 3 miles, 5 at 6, 4 at 12.
int markerSide(int range);
/// lblRange: the range, and with the rings shown " (" a third of it ")": "12 (4)".
std::string rangeText(int range, bool withRings);
/// lblVRM: "VRM " and the distance as 4 characters with one decimal: "VRM  2.0", "VRM 10.5".
std::string vrmText(double miles);

/// One knob step of the EBL bearing (degrees, steps of 0.5): exactly 360 becomes 0, exactly -0.5 becomes 359.
double steppedEbl(double bearing, double step);
/// One knob step of the VRM distance by `step` tenths of a mile, counted in whole tenths: at or above the range
/// it starts again at 0.0, below 0 it becomes 0.1.
double steppedVrm(double miles, double step, int range);

/// The overlay a knob-repeat tick moves: the EBL for "imgEBL" and the VRM for "imgVRM", each only while shown.
enum class KnobOverlay { None, Ebl, Vrm };
KnobOverlay knobOverlay(const RadarState& s, const std::string& knob);
/// Moves that overlay by one step of NINCRDU's kind (the EBL bearing or the VRM distance).
void stepKnobOverlay(RadarState& s, KnobOverlay overlay, double step);

/// A left press that turns a knob: which knob, the picture it then shows and the step of each repeat tick.
struct KnobPress {
    std::string knob;      ///< "imgEBL" or "imgVRM" (CIMGDU)
    std::string picture;   ///< "RU_L" or "RU_R"
    double step = 0;       ///< NINCRDU: -0.5 or +0.5 degree, -1 or +1 tenth of a mile
};
/// The knob a press at (row, column) of WinRadar turns. Both share the EBL knob's row band, strictly between rows
/// 445 and 495; the EBL knob lies strictly between columns 855 and 905, the VRM knob between 945 and 995; from the
/// middle column (880, 970) on the press is on the right half. None outside both.
std::optional<KnobPress> knobAt(double row, double col);

} // namespace tsr
