// The working state of the manoeuvring board, created when the board opens and discarded when it closes.
#pragma once

#include "platform/rgb.h"

#include <optional>
#include <vector>

namespace tsr {

/// A course and a speed.
struct Motion {
    double course = 0;  ///< degrees clockwise from north
    double speed = 0;   ///< knots; negative when the motion runs backwards in time
    friend bool operator==(const Motion&, const Motion&) = default;
};

/// The closest point of a closest-point search.
struct ClosestPoint {
    int seconds = 0;    ///< after the search's start point, a multiple of 12 from 12 to 3600
    double miles = 0;   ///< distance from the sheet's centre, rounded to 0.1
    friend bool operator==(const ClosestPoint&, const ClosestPoint&) = default;
};

/// One step of a closest-point search.
struct SearchPoint {
    int seconds = 0;          ///< after the search's start point
    long long distance = 0;   ///< from the sheet's centre, whole px (halves away from zero)
    double row = 0;           ///< unrounded px
    double col = 0;           ///< unrounded px
    friend bool operator==(const SearchPoint&, const SearchPoint&) = default;
};

/// The plotting square, both ends included: a search keeps only the steps inside it.
inline constexpr double kPlotFirst = 19;
inline constexpr double kPlotLast = 721;

struct BoardState {
    double ROWCENTPL = 370;               ///< row of the sheet's centre (the own ship), px
    double COLCENTPL = 370;               ///< column of the sheet's centre, px
    double MPL = 35;                      ///< scale, px per nautical mile
    std::optional<Motion> AOTNPL;         ///< relative motion from the two fixes, both rounded to 0.1
    std::optional<Motion> ACELPL;         ///< target motion, both rounded to 0.1
    std::optional<ClosestPoint> ADKR;     ///< closest point of the last search; empty when it kept no step
    std::vector<SearchPoint> ADKRO;       ///< steps of the last successful search, in order of time
    std::optional<Motion> AOTNPL2;        ///< relative motion after the manoeuvre, unrounded
    std::optional<ScreenPoint> fixPoint1; ///< fix 1 (marker lblT1), unrounded
    std::optional<ScreenPoint> fixPoint2; ///< fix 2 (marker lblT2), unrounded
    std::optional<ScreenPoint> manoeuvrePoint; ///< where the manoeuvre begins (marker lblTM), unrounded
    Rgb ACLRLINE{0, 70, 60};              ///< colour of the panel frames and titles

    /// px per knot of the 6-minute velocity vectors: the distance run in 6 minutes at MPL px per mile.
    double vectorScale() const { return MPL / 10; }
    ScreenPoint centre() const { return {ROWCENTPL, COLCENTPL}; }
};

} // namespace tsr
