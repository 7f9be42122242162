// The settings record: program-wide values made once at start-up and never changed.
#pragma once

#include "platform/scratch_folder.h"

#include <string>
#include <string_view>
#include <vector>

namespace tsr {

struct Settings {
    std::string CNAMEAPP = "Tessaron";  ///< the product's short name
    std::string CVER = "2.5";           ///< version text
    std::string PATHAPP;    ///< the start folder (current folder at start), no trailing "/"
    std::string PATHSTD;    ///< PATHAPP + "/MVR/": manoeuvre logs
    std::string PATHREP;    ///< PATHAPP + "/REP/": manoeuvre reports
    std::string PATHEXERC;  ///< PATHAPP + "/EXERCISE/": installed packages and "pcg.set"
    std::string PATHSCR;    ///< PATHAPP + "/SCR/": radar screenshots
    std::string PATHTMP;    ///< temp folder + "/rdr/": the scratch folder (or its private stand-in)
};

/// The record for a start folder and a system temp folder (both without trailing "/").
Settings makeSettings(const std::string& startFolder, const std::string& tempFolder);

/// The scratch folder the program uses under the temp folder (no trailing "/"), with a trailing "/": "rdr" when it
/// is the user's own and closed to others, else a private one beside it (makePrivateScratchFolder).
std::string chooseScratchFolder(const std::string& tempFolder);

/// The program's record (set once by createSettings).
const Settings& settings();
void createSettings(const Settings& s);

/// Creates the missing folders MVR, REP, EXERCISE, SCR and the scratch folder (mode 0700), in that order, one level each;
/// returns the folders it created. Failures are not reported.
std::vector<std::string> createFolders(const Settings& s);

/// Whether the start argument switches the error log on: trimmed, it begins with "d" or "D".
bool errorLogRequested(std::string_view argument);

} // namespace tsr
