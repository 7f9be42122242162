// The own-ship panel SplShip: engine telegraph, autopilot and hand steering, and its one-second timer.
#pragma once

namespace tsr {

inline constexpr const char* kShipPanel = "SplShip";

/// Pulse's panel step: creates and shows the panel behind the radar at the first Pulse, resets it for the
/// run at every later one.
void INITSHIP();
/// The ship timer's second (handler of TmrShip).
void TIMERSHIP();
/// flag 1: a telegraph order (the slider's row may have changed); 0: only the row highlight and pointer.
void CHANGETEL(int flag);
/// The rudder lamps from the rudder slider.
void CHANGERU();
/// "Auto": autopilot on or off.
void SETAVTO();

/// Same as INITSHIP, under the name the radar calls it by.
void openShipPanel();
/// "Control panel by a vessel": the panel comes to the front and stays on top.
void showShipPanelOnTop();
/// Power Off's first step: the panel goes, when it exists.
void releaseShipPanel();

} // namespace tsr
