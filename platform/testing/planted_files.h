// Things that are not plain files, planted where a program expects one: a named pipe, a device node, a folder
// and a listening socket. Anyone who can write into a shared folder can plant any of them.
#pragma once

#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace tsr::testing_files {

enum class Planted { Pipe, Device, Folder, Socket };

inline const char* plantedName(Planted p)
{
    switch (p) {
    case Planted::Pipe: return "named pipe";
    case Planted::Device: return "device";
    case Planted::Folder: return "folder";
    case Planted::Socket: return "socket";
    }
    return "";
}

inline const std::vector<Planted>& everyPlanted()
{
    static const std::vector<Planted> all = {Planted::Pipe, Planted::Device, Planted::Folder, Planted::Socket};
    return all;
}

/// Plants one thing at path (nothing may be there) and removes it at the end of its scope. The device is a
/// node of the null device where the process may make one (root), else a link to /dev/null: a link a file
/// is read through still leads to the device. The socket listens while the planting lasts.
class Plant {
public:
    Plant(const std::filesystem::path& path, Planted what) : path_(path)
    {
        switch (what) {
        case Planted::Pipe: ok_ = ::mkfifo(path.c_str(), 0666) == 0; break;
        case Planted::Device:
            ok_ = ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
            if (!ok_) {
                linked_ = true;
                ok_ = ::symlink("/dev/null", path.c_str()) == 0;
            }
            break;
        case Planted::Folder: ok_ = ::mkdir(path.c_str(), 0777) == 0; break;
        case Planted::Socket: {
            sockaddr_un a{};
            a.sun_family = AF_UNIX;
            if (path.string().size() >= sizeof a.sun_path) break;
            path.string().copy(a.sun_path, sizeof a.sun_path - 1);
            socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            ok_ = socket_ >= 0 && ::bind(socket_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
                  ::listen(socket_, 1) == 0;
            break;
        }
        }
    }
    ~Plant()
    {
        if (socket_ >= 0) ::close(socket_);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    Plant(const Plant&) = delete;
    Plant& operator=(const Plant&) = delete;
    bool ok() const { return ok_; }
    /// The device is a link to one (no node could be made): a file written in its place replaces the link.
    bool isLink() const { return linked_; }

private:
    std::filesystem::path path_;
    int socket_ = -1;
    bool ok_ = false;
    bool linked_ = false;
};

/// Plants each kind at path in turn and calls act(kind) while it stands; a device that could only be a link is
/// passed over (links have tests of their own). False, at once, when one cannot be planted.
template <class Act>
bool withEveryPlanted(const std::filesystem::path& path, Act act)
{
    for (const Planted kind : everyPlanted()) {
        const Plant plant(path, kind);
        if (!plant.ok()) return false;
        if (!plant.isLink()) act(kind);
    }
    return true;
}

} // namespace tsr::testing_files
