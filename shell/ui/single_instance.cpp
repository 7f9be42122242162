// A lock file in the temp folder, named after the program file, held for the life of the process.
#include "shell/ui/single_instance.h"

#include <QDir>
#include <QLockFile>
#include <memory>

namespace tsr {

QString singleInstanceName(const QString& programPath)
{
    QString name = QDir::cleanPath(programPath);
    name.replace('/', '_');
    return name;
}

bool takeSingleInstanceToken(const QString& programPath)
{
    static std::unique_ptr<QLockFile> held;
    auto lock = std::make_unique<QLockFile>(QDir::temp().filePath(singleInstanceName(programPath) + ".lock"));
    lock->setStaleLockTime(0);  // a lock left by a copy that died is stale at once
    if (!lock->tryLock(0)) return false;
    held = std::move(lock);
    return true;
}

} // namespace tsr
