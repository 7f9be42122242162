// Where paths meet the file system: Windows-1251 paths in, names on disk (UTF-8) out, and the calls that use them.
//
// Every path the program keeps is Windows-1251 text, as its tables and messages hold it. The file system
// expects UTF-8, so each path is converted here, and only here, on its way out (toSystemPath) and each name read
// from the system on its way in (fromSystemName / fromSystemPath). A name on disk that is not valid UTF-8, or
// holds letters Windows-1251 has not (a file from an older system), is taken byte for byte as Windows-1251 text
// and remembered, so the same text opens the same file again.
//
// Files opened for writing never follow a symbolic link in their place: a link found there is replaced by a
// new file, so nothing is written through it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tsr {

/// folder + name, with one "/" between them.
std::string joinPath(const std::string& folder, const std::string& name);

/// The on-disk form (bytes for the system calls) of a Windows-1251 path.
std::string toSystemPath(std::string_view path);
/// The Windows-1251 text of one name read from the system (a folder entry, a file name).
std::string fromSystemName(std::string_view name);
/// The Windows-1251 text of a whole path read from the system (the current folder, the temp folder, a chosen file).
std::string fromSystemPath(std::string_view path);

/// ::open of a Windows-1251 path, close-on-exec, never following a link in the last place. When flags hold
/// O_CREAT, a link found there is removed and a new file made in its place. -1 with errno on failure.
int openDescriptor(const std::string& path, int flags, unsigned mode = 0644);

/// ::open of a Windows-1251 path for reading only, close-on-exec and not blocking (a pipe never holds the program);
/// a link is followed, since nothing is written through it. -1 with errno on failure.
int openForReading(const std::string& path);

/// A stream on a Windows-1251 path: "rb" reads; "wb" (new or emptied), "ab" (appended) and "r+b" write, with
/// links treated as openDescriptor does. nullptr on failure.
std::FILE* openStream(const std::string& path, const char* mode);

/// The whole content of a file, or none when it cannot be read.
std::optional<std::string> readWholeFile(const std::string& path);
/// Creates or empties a file and writes it whole (a link in its place is replaced); false when it cannot.
bool writeWholeFile(const std::string& path, std::string_view bytes);

/// Copies a file whole over to (made or emptied; a link in its place is replaced); false when it cannot.
bool copyFile(const std::string& from, const std::string& to);
/// Whether both paths name the same existing file (links followed).
bool sameFile(const std::string& a, const std::string& b);

enum class FileKind {
    None,    ///< nothing of that name
    File,    ///< a plain file
    Folder,  ///< a folder
    Link,    ///< a symbolic link (not followed)
    Other    ///< a pipe, device or socket
};
/// What is at the path, not following a link.
FileKind fileKind(const std::string& path);
/// The last write time (seconds since 1970) of a plain file (links are followed), or none.
std::optional<std::int64_t> fileModifiedTime(const std::string& path);
/// The size of a plain file (links are followed), or none.
std::optional<std::uint64_t> fileSize(const std::string& path);

struct FolderEntry {
    std::string name;  ///< Windows-1251 text of the name (no folder part)
    FileKind kind;     ///< what it is, links not followed
};
/// The entries of a folder, "." and ".." left out, in the system's order; empty when it cannot be read.
std::vector<FolderEntry> listFolder(const std::string& folder);

bool removeFile(const std::string& path);  ///< removes a file or link (never what a link points to)

enum class RemoveResult {
    Removed,  ///< the file is gone
    InUse,    ///< a part of this program or another program holds it open under a lock: left alone
    Failed    ///< missing, or the system refused
};
/// Removes a file unless someone holds a lock on it (a table open in the table store, a log being written,
/// another program's lock of either kind); the probe's own lock is held until the file is gone.
RemoveResult removeFileUnlessInUse(const std::string& path);
bool renamePath(const std::string& from, const std::string& to);
bool makeFolder(const std::string& path, unsigned mode = 0777);  ///< one level; false when it exists or fails

/// The process's current folder as Windows-1251 text, without a trailing "/" (but "/" itself).
std::string currentFolder();
/// The system temp folder ($TMPDIR, else /tmp) as Windows-1251 text, without a trailing "/".
std::string systemTempPath();

} // namespace tsr
