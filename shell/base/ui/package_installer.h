// The package installer Winpcg.
#pragma once

#include <string>

namespace tsr {

/// Shows the installer modally above the exercise dialog; true when a package was installed.
bool SETNEWPCG();

/// Installs the package file at path (copy into the exercise folder under its base name, catalogue record),
/// then releases the installer and makes the new entry the exercise dialog's chosen package. False when
/// nothing was installed: nothing at path (silently) or a refusal told in the message box.
bool SAVENEWPCG(const std::string& path);

} // namespace tsr
