// The program's own pictures: drawn once at start-up and registered under their resource names.
#pragma once

namespace tsr {

/// Registers "RDR64", "MAIN", "DRIVEDL", "DEL", "ARROWR" and "FOLDER".
void registerProgramPictures();

} // namespace tsr
