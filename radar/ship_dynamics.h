// The own ship's dynamics: engine telegraph, autopilot, hand steering and the gradual speed change,
// as functions of the working state and the panel's control values. The panel window shows the results.
#pragma once

#include "platform/rgb.h"
#include "radar/radar_state.h"

#include <array>
#include <optional>
#include <string>

namespace tsr {

/// The panel's control values of the moment.
struct ShipControls {
    int setCourseTenths = 0;   ///< set-course spinner, tenths of a degree 0..3599
    int rudder = 0;            ///< rudder slider, -2..2, negative to port
    int orderedRow = 1;        ///< telegraph slider, row 1..6
};

/// What one ship-timer second asks of the windows.
struct ShipTick {
    std::optional<std::string> message;   ///< new text for the radar's message label; none: unchanged
    bool courseChanged = false;           ///< the panel's course display shows the new course
    bool speedChanged = false;            ///< the panel's speed display shows the new speed
};

/// First telegraph row (1-based) whose speed equals `speed`, 0 when none.
int telegraphRowOfSpeed(const RadarState& s, double speed);

/// Panel set up for a run (first or later Pulse): the row of the own speed, no turn and no speed change.
/// Returns the row the telegraph slider stands at (row 1 when no row has the own speed).
int INITSHIP(RadarState& s);

/// A telegraph order: when the slider's row differs from the last completed row a speed change starts.
/// (Moving the slider back to that row does not cancel one.)
void CHANGETEL(RadarState& s, int orderedRow);

/// One second of the ship timer: status text, steering, speed.
ShipTick TIMERSHIP(RadarState& s, const ShipControls& c);

/// Autopilot on/off. Switching to the autopilot ends a hand turn (the panel puts the rudder to 0);
/// switching to hand steering asks the radar for North Up. Returns the new LAVTO.
bool SETAVTO(RadarState& s);

/// Colours of the four rudder lamps for a rudder position -2..2.
std::array<Rgb, 4> CHANGERU(int rudder);

/// Status texts the ship timer puts in the radar's message label.
inline constexpr const char* kMsgCourseAndSpeed = "Change the course and speed of the vessel";
inline constexpr const char* kMsgCourse = "Change the ship's course";
inline constexpr const char* kMsgSpeed = "Change the speed of the vessel";

} // namespace tsr
