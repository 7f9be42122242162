// Target motion from two timed fixes: relative motion, closest point of approach and velocity triangle.
#pragma once

#include "board/board_result.h"
#include "board/board_state.h"

#include <optional>

namespace tsr {

/// The handler of cmdRC: plots the fixes, solves the target's motion and shows six results, or refuses
/// (zero own speed, a fix under 1 mile) with the state unchanged, or clears the board when the
/// closest-point search keeps no step.
BoardResult RASPC(BoardState& state, const BoardInputs& in);

/// Relative motion from fix 1 to fix 2 over the time between them, into AOTNPL (rounded to 0.1); the
/// speed is 0 when both fixes have the same time. Needs both fix points; without them it does nothing.
void CVOTN(BoardState& state, const BoardInputs& in);

/// Closest-point search. Mode 1 follows AOTNPL from fix 1 in red, mode 2 follows AOTNPL2 from the
/// manoeuvre point in magenta; 300 steps of 12 s, each drawn as a 1-px line from the start point, until a
/// step leaves the plotting square. Empties ADKR first; on success sets ADKR and ADKRO and returns ADKR.
/// Returns nothing, leaving ADKRO as it was, when no step was kept (or there is no start point or motion).
std::optional<ClosestPoint> RASDKR(BoardState& state, int mode, LineSink* sink);

/// The velocity triangle at fix 1: relative vector (red), own vector ending on fix 1 (blue) and target
/// vector (black); the target's motion goes into ACELPL (rounded to 0.1). Needs fix 1 and AOTNPL.
void TREUGOBR(BoardState& state, const BoardInputs& in, LineSink* sink);

} // namespace tsr
