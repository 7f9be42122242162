// The name of a radar screenshot: plain text in, plain text out.
#pragma once

#include <string>

namespace tsr {

/// The trainee name with every character a Windows file name cannot hold (\ / : * ? " < > | and control
/// characters) made "_", so the picture always lands in the screenshot folder.
std::string fileNameSafe(const std::string& name);

/// "<trainee>_<hhmmss>.png" from the trainee name and the clock text "hh:mm:ss".
std::string screenshotName(const std::string& trainee, const std::string& clockText);

} // namespace tsr
