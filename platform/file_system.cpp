// Paths between Windows-1251 and the file system's UTF-8, and the file calls that take them.
//
// Sections: names and paths (the conversion and the remembered raw names); opening; whole files; folders.
#include "platform/file_system.h"

#include "platform/cp1251.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <map>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tsr {
namespace {

// ---- Names and paths -------------------------------------------------------

// Names on disk that are not the UTF-8 of their text: one the system gave in a form that is not UTF-8 of
// Windows-1251 letters (kept byte for byte), or one whose text another name of its folder reads as already (given
// a text of its own). Keyed by the text of the whole path, absolute and normalised ("." and ".." gone, "/" runs
// made single, no trailing "/"), however the path was spelled; the value is the name on disk. A name is forgotten
// when its file is removed or renamed, or a listing of its folder no longer finds it.
struct RawNames {
    std::mutex lock;
    std::map<std::string, std::string, std::less<>> names;
};

RawNames& rawNames()
{
    static RawNames r;
    return r;
}

// The code point of the UTF-8 sequence at text[i] (advancing i), or none when it is not well formed.
std::optional<char32_t> nextUtf8(std::string_view text, std::size_t& i)
{
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) { ++i; return b; }
    std::size_t len = 0;
    char32_t cp = 0;
    if (b >= 0xC2 && b <= 0xDF) { len = 2; cp = b & 0x1F; }
    else if ((b & 0xF0) == 0xE0) { len = 3; cp = b & 0x0F; }
    else if (b >= 0xF0 && b <= 0xF4) { len = 4; cp = b & 0x07; }
    else return std::nullopt;
    if (i + len > text.size()) return std::nullopt;
    for (std::size_t k = 1; k < len; ++k) {
        const auto c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Over-long forms, surrogates and values past U+10FFFF are not UTF-8.
    static constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return std::nullopt;
    i += len;
    return cp;
}

// Windows-1251 text of a UTF-8 name, or none when it is not UTF-8 or holds a letter the code page has not.
std::optional<std::string> decodedName(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        const std::optional<char32_t> cp = nextUtf8(name, i);
        if (!cp) return std::nullopt;
        const unsigned char b = unicodeToCp1251(*cp);
        if (b == '?' && *cp != U'?') return std::nullopt;
        if (b >= 0x80 && cp1251ToUnicode(b) != *cp) return std::nullopt;
        out += static_cast<char>(b);
    }
    return out;
}

// The normalised absolute text of the folder a relative path starts from.
std::string baseKeyFor(std::string_view path);

// Adds one name to a normalised key: "." stays, ".." goes up.
void pushName(std::string& key, std::string_view name)
{
    if (name == ".") return;
    if (name == "..") {
        const std::size_t slash = key.find_last_of('/');
        key.erase(slash == 0 || slash == std::string::npos ? 1 : slash);
        return;
    }
    if (key.empty() || key.back() != '/') key += '/';
    key += name;
}

// Calls fn(at, name) for each name of a path, at being where it starts; "/" runs separate names.
template <class Fn>
void forEachNameAt(std::string_view path, Fn fn)
{
    std::size_t i = 0;
    while (i < path.size()) {
        if (path[i] == '/') { ++i; continue; }
        std::size_t end = path.find('/', i);
        if (end == std::string_view::npos) end = path.size();
        fn(i, path.substr(i, end - i));
        i = end;
    }
}

// Calls fn(key, name) for each name of a path; key is the normalised absolute text of the path up to and
// including that name, as the raw-name map keys it.
template <class Fn>
void forEachName(std::string_view path, Fn fn)
{
    std::string key = baseKeyFor(path);
    forEachNameAt(path, [&](std::size_t, std::string_view name) {
        pushName(key, name);
        fn(key, name);
    });
}

std::optional<std::string> rawNameOf(const std::string& key)
{
    RawNames& r = rawNames();
    std::lock_guard<std::mutex> g(r.lock);
    const auto it = r.names.find(key);
    if (it == r.names.end()) return std::nullopt;
    return it->second;
}

void rememberRaw(const std::string& key, std::string_view onDisk)
{
    RawNames& r = rawNames();
    std::lock_guard<std::mutex> g(r.lock);
    r.names[key] = std::string(onDisk);
}

void forgetName(const std::string& key)
{
    RawNames& r = rawNames();
    std::lock_guard<std::mutex> g(r.lock);
    r.names.erase(key);
}

// Forgets a path and everything under it.
void forgetRaw(const std::string& key)
{
    RawNames& r = rawNames();
    std::lock_guard<std::mutex> g(r.lock);
    r.names.erase(key);
    const std::string under = key + "/";
    for (auto it = r.names.lower_bound(under); it != r.names.end() && it->first.starts_with(under);)
        it = r.names.erase(it);
}

// Forgets the names directly in a folder that are not among those listed now (their files are gone).
void forgetUnlisted(const std::string& folderKey, const std::set<std::string>& onDisk)
{
    RawNames& r = rawNames();
    std::lock_guard<std::mutex> g(r.lock);
    const std::string under = folderKey == "/" ? folderKey : folderKey + "/";
    for (auto it = r.names.lower_bound(under); it != r.names.end() && it->first.starts_with(under);) {
        const bool direct = it->first.find('/', under.size()) == std::string::npos;
        if (direct && !onDisk.count(it->second)) it = r.names.erase(it);
        else ++it;
    }
}

std::string childKey(const std::string& folderKey, std::string_view name)
{
    std::string key = folderKey;
    pushName(key, name);
    return key;
}

// The Windows-1251 text of a name found in the folder keyed folderKey; raw names remembered.
std::string nameFromSystem(std::string_view name, const std::string& folderKey)
{
    if (std::optional<std::string> text = decodedName(name)) return *text;
    rememberRaw(childKey(folderKey, name), name);
    return std::string(name);
}

// A text for an old name that another name of its folder already reads as: "~1", "~2" ... before its extension.
std::string distinctText(const std::string& text, const std::set<std::string>& taken)
{
    const std::size_t dot = text.find_last_of('.');
    const std::size_t at = dot == std::string::npos || dot == 0 ? text.size() : dot;
    for (int n = 1;; ++n) {
        std::string candidate = text.substr(0, at) + "~" + std::to_string(n) + text.substr(at);
        if (!taken.count(candidate)) return candidate;
    }
}

// ---- Opening ---------------------------------------------------------------

std::function<void(const std::string&, FileWriteStep)>& writeHook()
{
    static std::function<void(const std::string&, FileWriteStep)> hook;
    return hook;
}

void step(const std::string& systemPath, FileWriteStep s)
{
    if (writeHook()) writeHook()(systemPath, s);
}

bool onlyReads(int flags) { return (flags & O_ACCMODE) == O_RDONLY && !(flags & (O_CREAT | O_TRUNC)); }

int openRaw(const std::string& systemPath, int flags, unsigned mode)
{
    for (;;) {
        const int fd = ::open(systemPath.c_str(), flags, static_cast<mode_t>(mode));
        if (fd >= 0 || errno != EINTR) return fd;
    }
}

// A descriptor of a plain file only, blocking again unless the caller asked otherwise; -1 with errno otherwise.
int plainFileOnly(int fd, bool keepNonBlocking)
{
    if (fd < 0) return fd;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int e = S_ISDIR(st.st_mode) ? EISDIR : kNotAPlainFile;
        ::close(fd);
        errno = e;
        return -1;
    }
    if (!keepNonBlocking) {
        const int fl = ::fcntl(fd, F_GETFL);
        if (fl >= 0) (void)::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    }
    return fd;
}

int openSystem(const std::string& systemPath, int flags, unsigned mode)
{
    const bool keepNonBlocking = (flags & O_NONBLOCK) != 0;
    // O_NONBLOCK: a pipe without a writer (or reader) and a device answer at once, and are then refused.
    flags |= O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if (!onlyReads(flags)) flags |= O_NOFOLLOW;
    int fd = openRaw(systemPath, flags, mode);
    // A pipe with nobody reading it refuses a writer with ENXIO; so does a socket.
    if (fd < 0 && errno == ENXIO) errno = kNotAPlainFile;
    if (fd >= 0 || !(flags & O_CREAT) || errno != ELOOP) return plainFileOnly(fd, keepNonBlocking);
    // A link in the file's place: remove the link itself and make a new file there.
    struct stat st {};
    if (::lstat(systemPath.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) { errno = ELOOP; return -1; }
    if (::unlink(systemPath.c_str()) != 0) return -1;
    return plainFileOnly(openRaw(systemPath, flags | O_EXCL, mode), keepNonBlocking);
}

int streamFlags(std::string_view mode, const char*& fdMode)
{
    if (mode == "rb" || mode == "r") { fdMode = "rb"; return O_RDONLY; }
    if (mode == "wb" || mode == "w") { fdMode = "wb"; return O_WRONLY | O_CREAT | O_TRUNC; }
    if (mode == "ab" || mode == "a") { fdMode = "ab"; return O_WRONLY | O_CREAT | O_APPEND; }
    if (mode == "r+b" || mode == "rb+") { fdMode = "r+b"; return O_RDWR; }
    if (mode == "w+b" || mode == "wb+") { fdMode = "w+b"; return O_RDWR | O_CREAT | O_TRUNC; }
    fdMode = nullptr;
    return -1;
}

bool writeAllTo(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The folder part of a system path ("." for a bare name) and its last name.
std::string folderOf(const std::string& systemPath)
{
    const std::size_t slash = systemPath.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : systemPath.substr(0, slash);
}

// The creation mask as the program started, read without changing it (umask() would, for every thread).
mode_t readCreationMask()
{
    mode_t m = 022;
    const int fd = openRaw("/proc/self/status", O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) return m;
    std::string text(8192, '\0');
    const ssize_t n = ::read(fd, text.data(), text.size());
    ::close(fd);
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    if (const std::size_t at = text.find("\nUmask:"); at != std::string::npos)
        m = static_cast<mode_t>(std::strtoul(text.c_str() + at + 7, nullptr, 8));
    return m;
}
const mode_t gCreationMask = readCreationMask();

mode_t creationMask() { return gCreationMask; }

constexpr std::string_view kTempPrefix = ".tsr-";
constexpr std::string_view kTempSuffix = ".tmp";

FileKind kindOf(mode_t m)
{
    if (S_ISREG(m)) return FileKind::File;
    if (S_ISDIR(m)) return FileKind::Folder;
    if (S_ISLNK(m)) return FileKind::Link;
    return FileKind::Other;
}

std::string withoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// A path in the form the raw-name map keys it by.
std::string keyOf(std::string_view path)
{
    std::string key = baseKeyFor(path);
    forEachName(path, [&](const std::string& k, std::string_view) { key = k; });
    return key;
}

std::string baseKeyFor(std::string_view path)
{
    std::string key = "/";
    if (!path.empty() && path.front() == '/') return key;
    const std::string here = currentFolder();
    forEachNameAt(here, [&key](std::size_t, std::string_view name) { pushName(key, name); });
    return key;
}

} // namespace

std::string joinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string toSystemPath(std::string_view path)
{
    // Latin text is the same in both and never a remembered raw name.
    if (std::all_of(path.begin(), path.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(path);
    std::string out;
    out.reserve(path.size() + path.size() / 2);
    std::size_t done = 0;
    forEachName(path, [&](const std::string& key, std::string_view name) {
        const std::size_t at = static_cast<std::size_t>(name.data() - path.data());
        out.append(path.substr(done, at - done));  // the "/" before the name, as given
        if (const std::optional<std::string> raw = rawNameOf(key)) out += *raw;
        else out += cp1251ToUtf8(name);
        done = at + name.size();
    });
    out.append(path.substr(done));
    return out;
}

std::string fromSystemName(std::string_view name) { return nameFromSystem(name, baseKeyFor(name)); }

std::string fromSystemPath(std::string_view path)
{
    std::string out;
    std::string folderKey = baseKeyFor(path);
    std::size_t done = 0;
    forEachNameAt(path, [&](std::size_t at, std::string_view name) {
        out.append(path.substr(done, at - done));  // the "/" before the name, as given
        const std::string text = nameFromSystem(name, folderKey);
        out += text;
        pushName(folderKey, text);
        done = at + name.size();
    });
    out.append(path.substr(done));
    return out;
}

int openDescriptor(const std::string& path, int flags, unsigned mode)
{
    return openSystem(toSystemPath(path), flags, mode);
}

int openForReading(const std::string& path) { return openDescriptor(path, O_RDONLY); }

std::FILE* openStream(const std::string& path, const char* mode)
{
    const char* fdMode = nullptr;
    const int flags = streamFlags(mode ? mode : "", fdMode);
    if (flags < 0) { errno = EINVAL; return nullptr; }
    const int fd = openDescriptor(path, flags);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, fdMode);
    if (!f) ::close(fd);
    return f;
}

std::string fileErrorText(int error)
{
    if (error == kNotAPlainFile) return "not a plain file (a pipe, device or socket)";
    if (error == EISDIR) return "a folder, not a file";
    if (error == ELOOP) return "a link, not a file";
    return std::strerror(error);
}

void setFileWriteHook(std::function<void(const std::string&, FileWriteStep)> hook) { writeHook() = std::move(hook); }

FileReplacement::FileReplacement(const std::string& path, unsigned mode, bool durable)
    : path_(toSystemPath(path)), mode_(mode), durable_(durable)
{
    struct stat st {};
    if (::lstat(path_.c_str(), &st) == 0) {
        // What is no plain file is refused, as when it is opened; a link gives way to the new file.
        if (S_ISDIR(st.st_mode)) { fail(EISDIR); return; }
        if (S_ISREG(st.st_mode)) mode_ = st.st_mode & 07777;
        else if (!S_ISLNK(st.st_mode)) { fail(kNotAPlainFile); return; }
    } else {
        mode_ &= ~creationMask();
    }
    std::string pattern = folderOf(path_) + "/" + std::string(kTempPrefix) + "XXXXXX" + std::string(kTempSuffix);
    // mkostemps makes the file new (O_EXCL) and private (0600).
    const int fd = ::mkostemps(pattern.data(), static_cast<int>(kTempSuffix.size()), O_CLOEXEC);
    if (fd < 0) { fail(errno); return; }
    fd_ = fd;
    tempPath_ = pattern;
    // Held while it is written, so that no other copy's clean-up takes it for one left behind.
    (void)::flock(fd_, LOCK_EX | LOCK_NB);
    try {
        step(path_, FileWriteStep::Created);
    } catch (...) {
        drop();  // no destructor runs for an object left unmade
        throw;
    }
}

FileReplacement::~FileReplacement() { drop(); }

bool FileReplacement::fail(int error)
{
    if (error_ == 0) error_ = error != 0 ? error : EIO;
    drop();
    return false;
}

void FileReplacement::drop()
{
    if (stream_) {
        std::fclose(stream_);  // closes fd_ too
        stream_ = nullptr;
        fd_ = -1;
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
    tempPath_.clear();
}

bool FileReplacement::write(std::string_view bytes)
{
    if (!ok()) return false;
    step(path_, FileWriteStep::Writing);
    if (stream_) {
        if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) == bytes.size()) return true;
        return fail(errno);
    }
    return writeAllTo(fd_, bytes) || fail(errno);
}

std::FILE* FileReplacement::stream()
{
    if (!ok()) return nullptr;
    if (!stream_) {
        stream_ = ::fdopen(fd_, "wb");
        if (!stream_) fail(errno);
    }
    return stream_;
}

bool FileReplacement::commit()
{
    if (!ok()) return fail(error_);
    if (stream_) {
        step(path_, FileWriteStep::Writing);
        if (std::fflush(stream_) != 0 || std::ferror(stream_)) return fail(errno);
    }
    step(path_, FileWriteStep::Syncing);
    if (::fchmod(fd_, static_cast<mode_t>(mode_)) != 0 || (durable_ && ::fsync(fd_) != 0)) return fail(errno);
    step(path_, FileWriteStep::Renaming);
    if (::rename(tempPath_.c_str(), path_.c_str()) != 0) return fail(errno);
    tempPath_.clear();
    // The rename itself reaches the disk with the folder.
    const int dir = durable_ ? openRaw(folderOf(path_), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0) : -1;
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    drop();
    return true;
}

int FileReplacement::commitKeepingOpen()
{
    if (!ok()) return -1;
    if (stream_) {
        if (std::fflush(stream_) != 0) return fail(errno), -1;
        const int fd = ::dup(fd_);
        std::fclose(stream_);
        stream_ = nullptr;
        fd_ = fd;
        if (fd_ < 0) return fail(errno), -1;
    }
    const int fd = fd_;
    fd_ = ::dup(fd);  // what commit() closes; the lock stays with the open file both share
    if (fd_ < 0 || !commit()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool isReplacementTemporary(std::string_view name)
{
    return name.size() == kTempPrefix.size() + 6 + kTempSuffix.size() && name.starts_with(kTempPrefix) &&
           name.ends_with(kTempSuffix);
}

void removeLeftTemporaries(const std::string& folder)
{
    for (const FolderEntry& e : listFolder(folder))
        if (e.kind == FileKind::File && isReplacementTemporary(e.name)) removeFileUnlessInUse(joinPath(folder, e.name));
}

std::optional<std::string> readWholeFile(const std::string& path)
{
    const int fd = openForReading(path);
    if (fd < 0) return std::nullopt;
    std::string out;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) { ::close(fd); return std::nullopt; }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

namespace {
bool replaceWhole(const std::string& path, std::string_view bytes, bool durable)
{
    FileReplacement file(path, 0644, durable);
    if (file.write(bytes) && file.commit()) return true;
    errno = file.error();
    return false;
}
} // namespace

bool writeWholeFile(const std::string& path, std::string_view bytes) { return replaceWhole(path, bytes, true); }
bool writeScratchFile(const std::string& path, std::string_view bytes) { return replaceWhole(path, bytes, false); }

bool copyFile(const std::string& from, const std::string& to)
{
    const int in = openForReading(from);
    if (in < 0) return false;
    FileReplacement out(to);
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) { const int e = errno; ::close(in); errno = e; return false; }
        if (n == 0) break;
        if (!out.write(std::string_view(buf, static_cast<std::size_t>(n)))) break;
    }
    ::close(in);
    if (out.commit()) return true;
    errno = out.error();
    return false;
}

bool sameFile(const std::string& a, const std::string& b)
{
    struct stat sa {}, sb {};
    return ::stat(toSystemPath(a).c_str(), &sa) == 0 && ::stat(toSystemPath(b).c_str(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

FileKind fileKind(const std::string& path)
{
    struct stat st {};
    if (::lstat(toSystemPath(path).c_str(), &st) != 0) return FileKind::None;
    return kindOf(st.st_mode);
}

std::optional<std::int64_t> fileModifiedTime(const std::string& path)
{
    struct stat st {};
    if (::stat(toSystemPath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<std::int64_t>(st.st_mtime);
}

std::optional<std::uint64_t> fileSize(const std::string& path)
{
    struct stat st {};
    if (::stat(toSystemPath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

std::vector<FolderEntry> listFolder(const std::string& folder)
{
    std::vector<FolderEntry> out;
    const std::string systemFolder = toSystemPath(folder.empty() ? std::string(".") : folder);
    DIR* d = ::opendir(systemFolder.c_str());
    if (!d) return out;
    const std::string folderKey = keyOf(folder.empty() ? std::string(".") : folder);
    const int dfd = ::dirfd(d);
    struct Found {
        std::string onDisk;
        std::optional<std::string> text;  // none for an old name
        FileKind kind;
    };
    std::vector<Found> found;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        const FileKind kind =
            ::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 ? kindOf(st.st_mode) : FileKind::None;
        found.push_back({std::string(name), decodedName(name), kind});
    }
    ::closedir(d);
    // Every name gets a text of its own: an old name that reads as another name's text gets one with "~n".
    std::set<std::string> taken, onDisk;
    for (const Found& f : found) {
        taken.insert(f.text ? *f.text : f.onDisk);
        onDisk.insert(f.onDisk);
    }
    std::set<std::string> utf8Texts;
    for (const Found& f : found)
        if (f.text) utf8Texts.insert(*f.text);
    forgetUnlisted(folderKey, onDisk);
    for (const Found& f : found) {
        std::string text = f.text ? *f.text : f.onDisk;
        if (!f.text) {
            if (utf8Texts.count(text)) {
                // Its plain text now names the readable twin: the old name answers to a text of its own only.
                forgetName(childKey(folderKey, text));
                text = distinctText(text, taken);
                taken.insert(text);
            }
            rememberRaw(childKey(folderKey, text), f.onDisk);
        }
        out.push_back({std::move(text), f.kind});
    }
    return out;
}

bool removeFile(const std::string& path)
{
    const std::string systemPath = toSystemPath(path);
    step(systemPath, FileWriteStep::Removing);
    if (::unlink(systemPath.c_str()) != 0) return false;
    forgetRaw(keyOf(path));
    return true;
}

RemoveResult removeFileUnlessInUse(const std::string& path)
{
    const std::string systemPath = toSystemPath(path);
    const int fd = openSystem(systemPath, O_RDONLY | O_NOFOLLOW, 0);
    if (fd < 0) {
        // A link, pipe or socket holds nothing of its own: removing it touches nothing it points to.
        const bool holdsNothing = errno == ELOOP || errno == kNotAPlainFile;
        if (!holdsNothing || ::unlink(systemPath.c_str()) != 0) return RemoveResult::Failed;
        forgetRaw(keyOf(path));
        return RemoveResult::Removed;
    }
    // flock locks (the table store's opens) and record locks (its table locks, other programs) do not see each
    // other, so both are probed.
    bool inUse = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (!inUse) {
        struct flock probe {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        inUse = ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    }
    RemoveResult result = RemoveResult::InUse;
    if (!inUse) {
        step(systemPath, FileWriteStep::Removing);
        result = ::unlink(systemPath.c_str()) == 0 ? RemoveResult::Removed : RemoveResult::Failed;
    }
    ::close(fd);
    if (result == RemoveResult::Removed) forgetRaw(keyOf(path));
    return result;
}

bool renamePath(const std::string& from, const std::string& to)
{
    if (::rename(toSystemPath(from).c_str(), toSystemPath(to).c_str()) != 0) return false;
    forgetRaw(keyOf(from));
    return true;
}

bool makeFolder(const std::string& path, unsigned mode)
{
    return ::mkdir(toSystemPath(path).c_str(), static_cast<mode_t>(mode)) == 0;
}

bool removeEmptyFolder(const std::string& path)
{
    if (::rmdir(toSystemPath(path).c_str()) != 0) return false;
    forgetRaw(keyOf(path));
    return true;
}

std::string currentFolder()
{
    std::string buf(4096, '\0');
    while (!::getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE) return ".";
        buf.resize(buf.size() * 2);
    }
    buf.resize(std::strlen(buf.c_str()));
    return fromSystemPath(withoutTrailingSlash(buf));
}

std::string systemTempPath()
{
    const char* t = std::getenv("TMPDIR");
    std::string path = (t && *t == '/') ? std::string(t) : std::string("/tmp");
    return fromSystemPath(withoutTrailingSlash(path));
}

} // namespace tsr
