// The radar window WinRadar: opening, the run (Pulse, the radar clock, Stand-By) and Power Off.
#pragma once

#include "radar/radar_state.h"

#include <string>

namespace tsr {

class Form;

inline constexpr const char* kRadarWindow = "WinRadar";

/// The radar window, or null when it is not open (looked up by its name without making the name anew each time:
/// the antenna asks for it ten times a second).
Form* radarWindow();

/// The working state of the radar window (made afresh by each opening).
RadarState& radarState();

/// The radar simulator for this trainee on the exercise EXES stands on; returns once WinRadar is released.
void RADAR(const std::string& traineeName);

/// Makes the working state, installs MYEVENTS, defines WinRadar and shows it without waiting (RADAR waits).
Form* defineWinRadar(const std::string& traineeName);

/// Pulse: starts a run (stand-by only).
void STARTR();
/// The radar clock's one-second tick (handler of TmrRad).
void TIMERRADAR();
/// Stand-By: ends the run, keeps or deletes its log.
void STBYOFF();
/// Power Off: in stand-by releases the own-ship panel, then the radar window; during a run nothing.
void RELEASERADAR();

/// The text of the radar's message label (Windows-1251); nothing when the window is not open.
void setRadarMessage(const std::string& text);

/// How long the end of the exercise holds the windows still before Stand-By (5000 ms; tests shorten it).
void setEndOfExercisePause(int ms);

} // namespace tsr
