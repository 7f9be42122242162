// The analysis's list of manoeuvre logs: entries, list names, dates, deletion and the report's file name.
#pragma once

#include "platform/value.h"

#include <optional>
#include <string>
#include <vector>

namespace tsr {

/// One log file of the folder listing (`ADIRSTD`): its name without folder and its date.
struct LogFileEntry {
    std::string fileName;
    Date date;
};

/// Every "*.mvr" file of folder (extension in any letter case), in name order as a Windows listing
/// gives them; an unreadable or missing folder gives an empty list.
std::vector<LogFileEntry> listLogFiles(const std::string& folder);

/// `MANLIST`'s entry for one log: a blank, the stem with "_" as blanks cut or filled to 34 characters,
/// "| " and the date "dd.mm.yyyy" (47 characters).
std::string logListEntry(const LogFileEntry& file);
/// `MANLIST`: one entry per file, in order.
std::vector<std::string> MANLIST(const std::vector<LogFileEntry>& files);

/// The entry's text before its first "|", trimmed: the log's list name.
std::string logListName(const std::string& entry);
/// The entry's text after its first "|" (a blank and the date): the report's date text.
std::string logListDate(const std::string& entry);

/// folder + fileName when fileName is a plain "*.mvr" name that stays inside folder (no separators,
/// not "." or ".."); no value otherwise.
std::optional<std::string> logPathInFolder(const std::string& folder, const std::string& fileName);

enum class LogDeletion {
    Deleted,  ///< the log is gone
    InUse,    ///< a running radar or another program holds it open: kept
    Failed    ///< the name would leave the folder, the file is missing or the system refused
};
/// Deletes the log fileName of folder, never one that is held open (a run still writing it).
LogDeletion deleteLogFile(const std::string& folder, const std::string& fileName);

/// The message refusing to delete a log in use, naming its list name.
std::string logInUseMessage(const std::string& listName);

/// The report's file name for a log's list name: list name + ".html", with every character a file name
/// cannot hold (separators among them) turned into "_". A list name that is empty once trimmed (a log
/// "_.mvr") takes the log file's stem in its place, cut to 34 characters, or "_" when that is empty too.
std::string reportFileName(const std::string& listName, const std::string& logFileName);

} // namespace tsr
