// What the radar draws around and on the scope rim: the bearing scale and the antenna marker.
// Computed here as lists of lines, labels and dots; the radar window draws them straight onto itself.
#pragma once

#include "common/vektor.h"
#include "radar/radar_state.h"

#include <string>
#include <vector>

namespace tsr {

/// One scale label: text (Arial 9, green on the background colour) with its top-left point; its
/// opaque ground fills the box from that point to 8 px below and 20 px to the right.
struct ScaleLabel {
    ScreenPoint at;
    std::string text;
};

/// The whole bearing scale: first erase the old one with a hollow circle (centre, radius, pen width,
/// background colour), then draw the ticks and the labels.
struct BearingScale {
    ScreenPoint centre;
    double eraseRadius = 358;
    int erasePenWidth = 35;
    Rgb eraseColour;
    std::vector<KeptLine> ticks;   ///< 360 ticks, green, width 1
    std::vector<ScaleLabel> labels;   ///< 36 labels at the 10-degree ticks
};

/// The scale value at screen angle a (degrees clockwise from the top of the scope) for a scope whose
/// top reads the course r (whole degrees): r + a, less 360 only when above 360, so north reads 360.
int scaleValue(int r, int a);

/// The bearing scale for a course: its top reads the course rounded to whole degrees (halves away from
/// zero); north is labelled " 0" unless the course rounds to 0.
BearingScale PAINTGRAD(const RadarState& s, double course);

/// The two antenna dots (each 2 × 2, top-left corner at the point).
struct AntennaDots {
    ScreenPoint inner;   ///< lblA_1, radius 337
    ScreenPoint outer;   ///< lblA_2, radius 339
};

/// One antenna tick: the bearing NANT advances 2 degrees (from 360 it starts again at 0).
AntennaDots ANTENNA(RadarState& s);

} // namespace tsr
