// A lock on a file named after the program file, in a folder private to the user, held for the life of the process.
#include "shell/app/single_instance.h"

#include "platform/file_system.h"
#include "platform/scratch_folder.h"
#include "platform/ui/qt_paths.h"
#include "platform/ui/qt_text.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tsr {
namespace {

// The lock this copy holds: its file (Windows-1251) and descriptor.
struct HeldToken {
    std::string path;
    int fd = -1;
};
HeldToken& held()
{
    static HeldToken h;
    return h;
}

// Whether the descriptor's file still has the name (the copy that held it last removes it as it ends).
bool stillNamed(int fd, const std::string& path)
{
    struct stat a {}, b {};
    return ::fstat(fd, &a) == 0 && ::stat(toSystemPath(path).c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

bool isPrivate(const QString& folder) { return !folder.isEmpty() && isPrivateFolder(cp(folder)); }

// A file name fits 255 bytes: a long program path keeps its start and gets the hash of the whole.
QString lockFileName(const QString& programPath)
{
    const QString name = singleInstanceName(programPath);
    if (QFile::encodeName(name).size() <= 200) return name + ".lock";
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex();
    return name.left(100) + "_" + QString::fromLatin1(hash) + ".lock";
}

} // namespace

QString singleInstanceName(const QString& programPath)
{
    QString name = QDir::cleanPath(programPath);
    name.replace('/', '_');
    return name;
}

QString singleInstanceFolder(const QString& runtimeFolder, const QString& base)
{
    if (QDir::isAbsolutePath(runtimeFolder) && isPrivate(runtimeFolder)) return QDir::cleanPath(runtimeFolder);
    const QString own = base + QStringLiteral("/tessaron-%1").arg(::geteuid());
    makeFolder(pathFromQt(own), 0700);  // an existing one is checked like a new one
    return isPrivate(own) ? own : QString();
}

bool takeSingleInstanceToken(const QString& programPath, const QString& folder)
{
    // Without a lock file of our own no other copy can be seen; the program starts rather than refusing for ever.
    const auto unchecked = [](const char* why) {
        std::fprintf(stderr, "tessaron: %s; not checking for another running copy\n", why);
        return true;
    };
    if (folder.isEmpty()) return unchecked("no private folder for the single-instance lock");
    const std::string path = pathFromQt(folder + "/" + lockFileName(programPath));
    // A copy that ends removes its lock file while it holds the lock; one that opened the file just before
    // finds it gone once it has the lock, and tries again on the new file.
    for (int attempt = 0; attempt < 8; ++attempt) {
        // Never closed while the program runs: the kernel releases the lock when the process ends, however it
        // ends. Not inherited by programs the process starts, which could otherwise keep it.
        const int fd = openDescriptor(path, O_RDWR | O_CREAT, 0600);
        if (fd < 0) return unchecked("the single-instance lock file cannot be opened");
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return false;
        }
        if (stillNamed(fd, path)) {
            held() = {path, fd};
            return true;
        }
        ::close(fd);
    }
    return unchecked("the single-instance lock file keeps changing");
}

void releaseSingleInstanceToken()
{
    HeldToken& h = held();
    if (h.fd < 0) return;
    // Removed while still locked, so that no copy starting meanwhile takes the old file for the lock.
    if (stillNamed(h.fd, h.path)) removeFile(h.path);
    ::close(h.fd);
    h = {};
}

bool takeSingleInstanceToken(const QString& programPath)
{
    return takeSingleInstanceToken(programPath, singleInstanceFolder(qEnvironmentVariable("XDG_RUNTIME_DIR")));
}

} // namespace tsr
