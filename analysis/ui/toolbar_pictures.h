// The analysis toolbar's pictures, drawn by the program and registered under their resource names.
#pragma once

namespace tsr {

/// Registers "CLOSE", "WHEEL", "DOCTBL", "HOME", "PREV", "NEXT", "END_", "ARROWL", "ARROWT", "ARROWB",
/// "MINUS" and "PLUS" ("DEL" and "ARROWR" are the program's common pictures).
void registerToolbarPictures();

} // namespace tsr
