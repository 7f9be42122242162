// Settings record, folders and the start argument.
#include "shell/base/settings.h"

#include "platform/file_system.h"

namespace tsr {
namespace {

Settings& current()
{
    static Settings s;
    return s;
}

} // namespace

Settings makeSettings(const std::string& startFolder, const std::string& tempFolder)
{
    Settings s;
    s.PATHAPP = startFolder;
    s.PATHSTD = startFolder + "/MVR/";
    s.PATHREP = startFolder + "/REP/";
    s.PATHEXERC = startFolder + "/EXERCISE/";
    s.PATHSCR = startFolder + "/SCR/";
    s.PATHTMP = tempFolder + "/rdr/";
    return s;
}

std::string chooseScratchFolder(const std::string& tempFolder)
{
    const std::string chosen = makePrivateScratchFolder(tempFolder);
    // With no private folder to be had, a name nobody made: writes there fail rather than land in a shared place.
    return chosen.empty() ? tempFolder + "/" + fallbackScratchName() + "/" : chosen;
}

const Settings& settings() { return current(); }
void createSettings(const Settings& s) { current() = s; }

std::vector<std::string> createFolders(const Settings& s)
{
    std::vector<std::string> made;
    for (const std::string* path : {&s.PATHSTD, &s.PATHREP, &s.PATHEXERC, &s.PATHSCR, &s.PATHTMP}) {
        if (fileKind(*path) != FileKind::None) continue;
        // The scratch folder lies in the temp folder every user shares: only its owner may enter it.
        if (makeFolder(*path, path == &s.PATHTMP ? 0700 : 0777)) made.push_back(*path);
    }
    return made;
}

bool errorLogRequested(std::string_view argument)
{
    std::size_t i = 0;
    while (i < argument.size() && (argument[i] == ' ' || argument[i] == '\t' || argument[i] == '\r' || argument[i] == '\n'))
        ++i;
    return i < argument.size() && (argument[i] == 'd' || argument[i] == 'D');
}

} // namespace tsr
