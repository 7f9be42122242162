// A lock on a file named after the program file, in a folder private to the user, held for the life of the process.
#include "shell/app/single_instance.h"

#include "platform/scratch_folder.h"
#include "platform/ui/qt_text.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tsr {
namespace {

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
    ::mkdir(QFile::encodeName(own).constData(), 0700);  // an existing one is checked like a new one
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
    const QByteArray path = QFile::encodeName(folder + "/" + lockFileName(programPath));
    // Never closed: the kernel releases the lock when the process ends, however it ends. Not inherited by programs
    // the process starts, which could otherwise keep it after the program has ended.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return unchecked("the single-instance lock file cannot be opened");
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    return true;
}

bool takeSingleInstanceToken(const QString& programPath)
{
    return takeSingleInstanceToken(programPath, singleInstanceFolder(qEnvironmentVariable("XDG_RUNTIME_DIR")));
}

} // namespace tsr
