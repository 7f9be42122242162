// Target motion relative to the own ship: the velocity triangle, bearing and distance of a plotted
// point, placing a target and its six-second step. The own ship stays at the scope centre; a target's
// screen point is held North-up at the current scale whatever orientation is shown.
#pragma once

#include "radar/radar_state.h"

namespace tsr {

/// Relative course (degrees) and speed (knots).
struct RelativeMotion {
    double course = 0;
    double speed = 0;
};

/// Bearing (degrees) and distance (miles) from the scope centre.
struct BearingDistance {
    double bearing = 0;
    double distance = 0;
};

/// Where a target's marker goes: top-left corner (unrounded; the window drops the fractions),
/// side in pixels, and whether it shows.
struct MarkerPlacement {
    double row = 0;
    double col = 0;
    int size = 4;
    bool visible = false;
};

/// What one six-second step of a target asks of the window.
struct TargetStep {
    MarkerPlacement marker;
    bool zoneBeep = false;        ///< guard-zone alarm: one warning beep
    bool collisionStop = false;   ///< the own ship was stopped: one more warning beep
};

/// Relative course and speed of a target with this course and speed against the own course and speed
/// of the moment (AMAN values 2 and 3). A target at rest moves opposite to the own course.
RelativeMotion TREUG(const RadarState& s, double targetCourse, double targetSpeed);

/// Bearing and distance of target n's screen point (ROW_n, COL_n) at the current scale.
BearingDistance PELDIST(const RadarState& s, int n);

/// Places target n from its bearing and distance: sets its relative motion and screen point and
/// returns its marker, centred on the point.
MarkerPlacement INITCEL(RadarState& s, int n);

/// One six-second step of target n: moves its screen point by its relative motion, updates bearing and
/// distance, tests the guard zone (zoneRadius in miles, as the zone label shows it) and stops the own
/// ship when the target comes within 0.1 mile. The marker's top-left corner goes to the point itself.
TargetStep MOVECEL(RadarState& s, int n, double zoneRadius);

/// Where a plotted point with this bearing and distance is shown in the current orientation: itself in
/// North Up, turned by the own course in Course Up and Head Up.
ScreenPoint displayPoint(const RadarState& s, ScreenPoint plotted, BearingDistance bd);

} // namespace tsr
