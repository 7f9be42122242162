// The scratch folder: emptied at shut-down and when the knowledge test closes.
#pragma once

#include <string>

namespace tsr {

/// Deletes the ordinary files of the folder (not hidden ones, not sub-folders, not links); the folder stays.
void emptyScratchFolder(const std::string& folder);

} // namespace tsr
