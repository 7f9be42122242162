// How the program talks to the X server, settled before the QApplication is made.
#pragma once

namespace tsr {

/// Call before the QApplication exists (the program, its window tests and its benchmarks alike).
void prepareDisplayConnection();

} // namespace tsr
