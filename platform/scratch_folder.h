// The scratch folder: the user's own folder under the shared temp folder, emptied at shut-down and when the
// knowledge test closes.
#pragma once

#include <string>

namespace tsr {

/// The name of the user's fallback scratch folder, "rdr-<uid>", used when "rdr" cannot be the user's own.
std::string fallbackScratchName();

/// Makes sure of a scratch folder only this user can enter, under tempFolder (Windows-1251, no trailing "/"),
/// and returns it with a trailing "/". "rdr" is used when it is, or can be made, a real folder (not a link) owned
/// by this user with no access for others; otherwise "rdr-<uid>" under the same conditions; otherwise a fresh
/// "rdr-<uid>-XXXXXX". Empty when none can be made.
std::string makePrivateScratchFolder(const std::string& tempFolder);

/// Whether path is a real folder (not a link) owned by this user, closed to everyone else.
bool isPrivateFolder(const std::string& path);

/// Removes folder when it is a fresh "rdr-<uid>-XXXXXX" the program made for itself and nothing is left in it
/// ("rdr" and "rdr-<uid>" stay for the next start).
void removeOwnScratchFolder(const std::string& folder);

/// Deletes every entry of the folder that is not a sub-folder: files, hidden files and links (never what a link
/// points to). Entries that cannot be deleted stay; the folder stays.
void emptyScratchFolder(const std::string& folder);

} // namespace tsr
