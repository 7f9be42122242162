// File names made from the trainee name: the screenshots' and the rule the manoeuvre logs share.
#pragma once

#include <string>

namespace tsr {

/// The name with every character a Windows file name cannot hold (\ / : * ? " < > | and control
/// characters) made "_", so a file named from it always lands in its own folder.
std::string fileNameSafe(const std::string& name);

/// "<trainee>_<hhmmss>.png" from the trainee name and the clock text "hh:mm:ss".
std::string screenshotName(const std::string& trainee, const std::string& clockText);

} // namespace tsr
