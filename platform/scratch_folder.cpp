// The private scratch folder and its emptying; files that cannot be deleted stay, and nothing is reported.
#include "platform/scratch_folder.h"

#include "platform/file_system.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace tsr {
namespace {

// The folder at path when it is private, made first (0700) when nothing is there.
bool usablePrivateFolder(const std::string& path)
{
    if (fileKind(path) == FileKind::None) makeFolder(path, 0700);
    return isPrivateFolder(path);
}

} // namespace

std::string fallbackScratchName() { return "rdr-" + std::to_string(::geteuid()); }

bool isPrivateFolder(const std::string& path)
{
    struct stat st {};
    if (::lstat(toSystemPath(path).c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

std::string makePrivateScratchFolder(const std::string& tempFolder)
{
    for (const std::string& name : {std::string("rdr"), fallbackScratchName()}) {
        const std::string path = tempFolder + "/" + name;
        if (usablePrivateFolder(path)) return path + "/";
    }
    // Both names are taken by someone else's folder or a link: a fresh folder of our own.
    std::string pattern = toSystemPath(tempFolder + "/" + fallbackScratchName() + "-XXXXXX");
    if (!::mkdtemp(pattern.data())) return {};
    return fromSystemPath(pattern) + "/";
}

void removeOwnScratchFolder(const std::string& folder)
{
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const std::string name = path.substr(path.find_last_of('/') + 1);
    const std::string fresh = fallbackScratchName() + "-";
    if (name.size() != fresh.size() + 6 || !name.starts_with(fresh) || !isPrivateFolder(path)) return;
    removeEmptyFolder(path);
}

void emptyScratchFolder(const std::string& folder)
{
    if (folder.empty()) return;  // never the current folder
    for (const FolderEntry& e : listFolder(folder))
        if (e.kind != FileKind::Folder && e.kind != FileKind::None) removeFile(folder + "/" + e.name);
}

} // namespace tsr
