// The effect of an avoiding manoeuvre of the own ship on the target's relative motion.
#pragma once

#include "board/board_result.h"
#include "board/board_state.h"

namespace tsr {

/// The handler of cmdRM, run after a successful RASPC: picks the manoeuvre point among the search points
/// by distance (rgpDT 1, txtDM brought between the closest distance and fix 1's distance and written
/// back) or by time (rgpDT 2, txtTM minutes), builds the new velocity triangle there, searches the new
/// closest point (RASDKR mode 2) and shows four results; cmdRM is disabled at the end. When no search
/// point qualifies it shows kMsgNoManoeuvrePoint and leaves the sheet, the labels and cmdRM as they were.
BoardResult RASM(BoardState& state, const BoardInputs& in);

} // namespace tsr
