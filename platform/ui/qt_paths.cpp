// Qt's file names are UTF-8 of the on-disk bytes; the conversion itself is the file-system layer's.
#include "platform/ui/qt_paths.h"

#include "platform/file_system.h"

#include <QFile>
#include <QFileInfo>

namespace tsr {

QString qtPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(toSystemPath(path))); }

std::string pathFromQt(const QString& path)
{
    const std::string onDisk = QFile::encodeName(path).toStdString();
    const std::string text = fromSystemPath(onDisk);
    if (path.isEmpty() || fileKind(text) != FileKind::None) return text;
    // Qt shows bytes it cannot read as UTF-8 as replacement characters: find the entry that reads the same.
    const QFileInfo info(path);
    if (info.path() == path) return text;
    const std::string folder = pathFromQt(info.path());
    for (const FolderEntry& e : listFolder(folder)) {
        const std::string full = joinPath(folder, e.name);
        if (qtPath(full) == path) return full;
    }
    return text;
}

} // namespace tsr
