// The program's modes, made known to the start window and the exercise dialog.
#pragma once

namespace tsr {

/// Connects the start window's buttons to the four modes and the exercise dialog to the radar.
void registerModes();

} // namespace tsr
