// The single-instance token: one running copy per program file.
#pragma once

#include <QString>

namespace tsr {

/// The token's name for a program file: its full path with every "/" made "_".
QString singleInstanceName(const QString& programPath);
/// The per-user folder that holds the tokens, found the same way by every copy of this user whatever its TMPDIR:
/// runtimeFolder (the user's XDG_RUNTIME_DIR) when it is set and private, else base + "/tessaron-<uid>", made
/// private when missing. Empty when neither is a real folder of this user's that others cannot enter.
QString singleInstanceFolder(const QString& runtimeFolder, const QString& base = QStringLiteral("/tmp"));
/// Takes the token for the program file in folder; false when another running copy of the same file holds it.
/// The token is held until the process ends. Without a usable folder no copy can be told apart, and the program
/// starts.
bool takeSingleInstanceToken(const QString& programPath, const QString& folder);
/// The same in this user's own folder.
bool takeSingleInstanceToken(const QString& programPath);
/// At the program's end: removes the lock file this copy holds and releases its lock (nothing when it holds
/// none).
void releaseSingleInstanceToken();

} // namespace tsr
