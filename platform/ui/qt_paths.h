// Paths between the program's Windows-1251 text and Qt, which names files by their on-disk bytes.
#pragma once

#include <QString>
#include <string>

namespace tsr {

/// A Windows-1251 path as Qt names the file (for the browser, the desktop opener, the file chooser).
QString qtPath(const std::string& path);

/// The Windows-1251 path of a file Qt names (the file chooser's result). A name on disk that Qt could not
/// read as UTF-8 is found again among its folder's entries, so its real name is kept.
std::string pathFromQt(const QString& path);

} // namespace tsr
