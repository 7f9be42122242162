// What the embedded browser needs settled before the QApplication is made.
#pragma once

namespace tsr {

/// Call before the QApplication exists. The program and the window tests start the same way, so the tests show
/// the browser working as the program has it.
void prepareBrowserStart();

} // namespace tsr
