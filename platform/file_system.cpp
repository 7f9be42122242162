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
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tsr {
namespace {

// ---- Names and paths -------------------------------------------------------

// Paths (as Windows-1251 text, "/" runs made single, no trailing "/") whose last name is kept on disk byte for
// byte, because the system gave it in a form that is not UTF-8 of Windows-1251 letters.
struct RawNames {
    std::mutex lock;
    std::set<std::string, std::less<>> paths;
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

// Calls fn(prefix, name, last) for each name of a path; prefix is the path up to and including that name, in the
// form the raw-name set keys it by.
template <class Fn>
void forEachName(std::string_view path, Fn fn)
{
    std::string prefix = (!path.empty() && path.front() == '/') ? "/" : "";
    std::size_t i = 0;
    while (i < path.size()) {
        if (path[i] == '/') { ++i; continue; }
        std::size_t end = path.find('/', i);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view name = path.substr(i, end - i);
        if (!prefix.empty() && prefix.back() != '/') prefix += '/';
        prefix += name;
        fn(prefix, name);
        i = end;
    }
}

bool isRaw(const std::string& prefix)
{
    RawNames& r = rawNames();
    std::lock_guard<std::mutex> g(r.lock);
    return r.paths.count(prefix) != 0;
}

void rememberRaw(const std::string& prefix)
{
    RawNames& r = rawNames();
    std::lock_guard<std::mutex> g(r.lock);
    r.paths.insert(prefix);
}

// The Windows-1251 text of a name found at prefixText (the text of its folder plus the name); raw names remembered.
std::string nameFromSystem(std::string_view name, const std::string& folderText)
{
    if (std::optional<std::string> text = decodedName(name)) return *text;
    std::string key = folderText;
    if (!key.empty() && key.back() != '/') key += '/';
    key += name;
    rememberRaw(key);
    return std::string(name);
}

// ---- Opening ---------------------------------------------------------------

int openSystem(const std::string& systemPath, int flags, unsigned mode)
{
    flags |= O_CLOEXEC | O_NOFOLLOW | O_NOCTTY;
    int fd = ::open(systemPath.c_str(), flags, static_cast<mode_t>(mode));
    if (fd >= 0 || !(flags & O_CREAT) || errno != ELOOP) return fd;
    // A link in the file's place: remove the link itself and make a new file there.
    struct stat st {};
    if (::lstat(systemPath.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) { errno = ELOOP; return -1; }
    if (::unlink(systemPath.c_str()) != 0) return -1;
    return ::open(systemPath.c_str(), flags | O_EXCL, static_cast<mode_t>(mode));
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
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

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

// A path in the form the raw-name set keys it by.
std::string keyOf(std::string_view path)
{
    std::string key = (!path.empty() && path.front() == '/') ? "/" : "";
    forEachName(path, [&](const std::string& prefix, std::string_view) { key = prefix; });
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
    forEachName(path, [&](const std::string& prefix, std::string_view name) {
        const std::size_t at = static_cast<std::size_t>(name.data() - path.data());
        out.append(path.substr(done, at - done));  // the "/" before the name, as given
        if (isRaw(prefix)) out.append(name);
        else out += cp1251ToUtf8(name);
        done = at + name.size();
    });
    out.append(path.substr(done));
    return out;
}

std::string fromSystemName(std::string_view name) { return nameFromSystem(name, std::string()); }

std::string fromSystemPath(std::string_view path)
{
    std::string out;
    std::string folderText = (!path.empty() && path.front() == '/') ? "/" : "";
    std::size_t done = 0;
    forEachName(path, [&](const std::string&, std::string_view name) {
        const std::size_t at = static_cast<std::size_t>(name.data() - path.data());
        out.append(path.substr(done, at - done));
        const std::string text = nameFromSystem(name, folderText);
        out += text;
        if (!folderText.empty() && folderText.back() != '/') folderText += '/';
        folderText += text;
        done = at + name.size();
    });
    out.append(path.substr(done));
    return out;
}

int openDescriptor(const std::string& path, int flags, unsigned mode)
{
    return openSystem(toSystemPath(path), flags, mode);
}

int openForReading(const std::string& path)
{
    return ::open(toSystemPath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}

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

std::optional<std::string> readWholeFile(const std::string& path)
{
    const int fd = openForReading(path);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) { ::close(fd); return std::nullopt; }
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

bool writeWholeFile(const std::string& path, std::string_view bytes)
{
    const int fd = openDescriptor(path, O_WRONLY | O_CREAT | O_TRUNC);
    if (fd < 0) return false;
    const bool ok = writeAllTo(fd, bytes);
    return ::close(fd) == 0 && ok;
}

bool copyFile(const std::string& from, const std::string& to)
{
    const int in = openForReading(from);
    if (in < 0) return false;
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) { ::close(in); return false; }
    const int out = openDescriptor(to, O_WRONLY | O_CREAT | O_TRUNC);
    if (out < 0) { ::close(in); return false; }
    bool ok = true;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) { ok = n == 0; break; }
        if (!writeAllTo(out, std::string_view(buf, static_cast<std::size_t>(n)))) { ok = false; break; }
    }
    ::close(in);
    return ::close(out) == 0 && ok;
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
    const std::string folderText = keyOf(folder);
    const int dfd = ::dirfd(d);
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        const FileKind kind =
            ::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 ? kindOf(st.st_mode) : FileKind::None;
        out.push_back({nameFromSystem(name, folderText), kind});
    }
    ::closedir(d);
    return out;
}

bool removeFile(const std::string& path) { return ::unlink(toSystemPath(path).c_str()) == 0; }

RemoveResult removeFileUnlessInUse(const std::string& path)
{
    const std::string systemPath = toSystemPath(path);
    const int fd = ::open(systemPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
    // A link holds nothing of its own: removing it touches nothing it points to.
    if (fd < 0) return errno == ELOOP && ::unlink(systemPath.c_str()) == 0 ? RemoveResult::Removed : RemoveResult::Failed;
    // flock locks (the table store's opens) and record locks (its table locks, other programs) do not see each
    // other, so both are probed.
    bool inUse = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (!inUse) {
        struct flock probe {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        inUse = ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    }
    const RemoveResult result =
        inUse ? RemoveResult::InUse : (::unlink(systemPath.c_str()) == 0 ? RemoveResult::Removed : RemoveResult::Failed);
    ::close(fd);
    return result;
}

bool renamePath(const std::string& from, const std::string& to)
{
    return ::rename(toSystemPath(from).c_str(), toSystemPath(to).c_str()) == 0;
}

bool makeFolder(const std::string& path, unsigned mode)
{
    return ::mkdir(toSystemPath(path).c_str(), static_cast<mode_t>(mode)) == 0;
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
