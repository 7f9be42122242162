// The express knowledge test: the test window WinTest with its browser, question buttons and option toggles.
#pragma once

namespace tsr {

class Form;

/// Opens the test (or brings the open test window to the front) and returns when its window has closed.
void TESTER();

/// Defines WinTest with a fresh working state and shows it without waiting; loading the bank runs from the
/// window's event loop right after it is shown (TESTER waits on it).
Form* defineWinTest();

} // namespace tsr
