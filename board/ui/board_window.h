// The manoeuvring board window WinBoard.
#pragma once

namespace tsr {

class Form;

/// Opens the board (or brings the open one to the front) and returns when its window is released.
void PLANSHET();

/// Defines WinBoard with its controls and shows it without waiting (PLANSHET waits on it).
Form* defineWinBoard();

/// Clears the board: kept drawings erased, markers parked out of sight, result captions reset, cmdRM disabled.
void CLEARPL();

} // namespace tsr
