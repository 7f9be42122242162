// The board window's two calculations: read the boxes, compute, then show what the computation returned.
#pragma once

#include "board/board_state.h"

namespace tsr {

class Form;

/// The board's working state while its window is open.
struct BoardWindowState {
    BoardState state;
    void reset() { state = BoardState{}; }
};

/// cmdRC: target motion from the two fixes (RASPC).
void onTargetCalculation(Form& window, BoardWindowState& board);
/// cmdRM: the avoiding manoeuvre (RASM).
void onManoeuvreCalculation(Form& window, BoardWindowState& board);

} // namespace tsr
