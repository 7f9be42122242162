// Where paths meet the file system: Windows-1251 paths in, names on disk (UTF-8) out, and the calls that use them.
//
// Every path the program keeps is Windows-1251 text, as its tables and messages hold it. The file system
// expects UTF-8, so each path is converted here, and only here, on its way out (toSystemPath) and each name read
// from the system on its way in (fromSystemName / fromSystemPath). A name on disk that is not valid UTF-8, or
// holds letters Windows-1251 has not (a file from an older system), is taken byte for byte as Windows-1251 text
// and remembered, so the same text opens the same file again.
//
// Files are opened by one call (openDescriptor): it never blocks, opens nothing but a plain file, and never
// writes through a symbolic link (a link found in a written file's place is replaced by a new file). Whole files
// are replaced in one step (FileReplacement), so a write cut short never leaves a file half-written.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <functional>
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

/// The one way the program opens a file. errno when what is there is no plain file (a folder, pipe, device or
/// socket): nothing else is ever opened, so no open and no read can block or reach a device.
inline constexpr int kNotAPlainFile = EMEDIUMTYPE;

/// ::open of a Windows-1251 path: close-on-exec, never blocking (a pipe or device in the file's place is
/// refused, not waited on), and only ever a plain file. A file opened for writing is never reached through a
/// link: when flags hold O_CREAT a link found there is removed and a new file made in its place, otherwise it is
/// refused (ELOOP). A file only read may be reached through a link, since nothing is written through it; what
/// the link leads to must be a plain file too. The descriptor blocks as usual afterwards unless flags ask for
/// O_NONBLOCK. -1 with errno on failure (kNotAPlainFile for what is no plain file).
int openDescriptor(const std::string& path, int flags, unsigned mode = 0644);

/// openDescriptor for reading only.
int openForReading(const std::string& path);

/// A stream on a Windows-1251 path, opened by openDescriptor: "rb" reads; "wb" (new or emptied), "ab"
/// (appended) and "r+b" write in place. Whole files are better written by FileReplacement. nullptr on failure.
std::FILE* openStream(const std::string& path, const char* mode);

/// A short English text for an errno value of the calls here (kNotAPlainFile included), for error messages.
std::string fileErrorText(int error);

/// What a file write is about to do; a test can stop the program at each of these steps.
enum class FileWriteStep {
    Created,   ///< the temporary file beside the target has been made
    Writing,   ///< bytes are about to be written
    Syncing,   ///< the bytes are about to be flushed to the disk
    Renaming,  ///< the temporary is about to replace the target
    Removing   ///< a file is about to be removed
};
/// Called at every step of every whole-file write and removal, with the path being written or removed; for
/// tests only (an empty function, the default, does nothing).
void setFileWriteHook(std::function<void(const std::string& path, FileWriteStep step)> hook);

/// A whole file written so that it is replaced in one step or not at all: the bytes go into a temporary file
/// of this user's only (".tsr-XXXXXX.tmp", made new, never through a link) in the target's folder; commit()
/// flushes it to the disk and renames it over the target, which then holds the new bytes whole (with the mode
/// the old file had, or that of a new file). Until then, and whenever anything fails, the old file stays as it
/// was and the temporary is removed. A folder, pipe, device or socket in the target's place is refused; a link
/// there is replaced, its target left alone. errno tells why a step failed.
class FileReplacement {
public:
    /// durable: the new bytes reach the disk before they replace the old (scratch files, which a restart of the
    /// machine need not keep, skip that wait).
    explicit FileReplacement(const std::string& path, unsigned mode = 0644, bool durable = true);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    /// Whether the temporary is open and nothing has failed yet.
    bool ok() const { return fd_ >= 0 && error_ == 0; }
    bool write(std::string_view bytes);
    /// A stream on the temporary, for writers that want one; committed or dropped with the replacement.
    std::FILE* stream();
    /// Replaces the target; false (the old file whole, the temporary gone) when anything failed.
    bool commit();
    /// commit(), then hands over the descriptor of the new file (open for reading and writing, holding an
    /// exclusive flock), for a file that stays open; -1 when anything failed.
    int commitKeepingOpen();
    /// The errno of the first failure, 0 while none.
    int error() const { return error_; }

private:
    bool fail(int error);
    void drop();

    std::string path_, tempPath_;  // system paths
    unsigned mode_;
    bool durable_;
    int fd_ = -1;
    std::FILE* stream_ = nullptr;
    int error_ = 0;
};

/// Whether a folder entry is a temporary file of FileReplacement.
bool isReplacementTemporary(std::string_view name);
/// Removes the temporary files that replacements cut short (a program killed while writing) left in a folder;
/// one a running replacement still writes is left alone.
void removeLeftTemporaries(const std::string& folder);

/// The whole content of a file, or none when it cannot be read.
std::optional<std::string> readWholeFile(const std::string& path);
/// Writes a whole file in one step (FileReplacement); false, the old file whole, when it cannot.
bool writeWholeFile(const std::string& path, std::string_view bytes);
/// The same for a file of the scratch folder, which need not outlive a restart of the machine (no flush).
bool writeScratchFile(const std::string& path, std::string_view bytes);

/// Copies a file whole over to, in one step (FileReplacement); false, the old file whole, when it cannot.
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
bool removeEmptyFolder(const std::string& path);                 ///< false when it is not empty or fails

/// The process's current folder as Windows-1251 text, without a trailing "/" (but "/" itself).
std::string currentFolder();
/// The system temp folder ($TMPDIR, else /tmp) as Windows-1251 text, without a trailing "/".
std::string systemTempPath();

} // namespace tsr
