// The single-instance token: one running copy per program file.
#pragma once

#include <QString>

namespace tsr {

/// The token's name for a program file: its full path with every "/" made "_".
QString singleInstanceName(const QString& programPath);
/// Takes the token for the program file; false when another running copy of the same file holds it.
/// The token is held until the process ends.
bool takeSingleInstanceToken(const QString& programPath);

} // namespace tsr
