#include "analysis/log_list.h"

#include "common/aux_text.h"
#include "platform/cp1251.h"
#include "platform/file_system.h"
#include "platform/table_store.h"

#include <algorithm>
#include <cctype>
#include <ctime>

namespace tsr {

namespace {

constexpr std::size_t kNamePart = 34;

bool hasMvrExtension(const std::string& name)
{
    if (name.size() < 4) return false;
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".mvr";
}

// The file's last write date on the local clock, as a folder listing shows it.
Date localDateOf(const std::string& path)
{
    const std::optional<std::int64_t> modified = fileModifiedTime(path);
    if (!modified) return {};
    const std::time_t tt = static_cast<std::time_t>(*modified);
    std::tm tm{};
    if (!localtime_r(&tt, &tm)) return {};
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

// Characters a Windows file name cannot hold; a name made of them must not leave its folder.
bool forbiddenInFileName(unsigned char c)
{
    return c < 32 || c == '\\' || c == '/' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
           c == '>' || c == '|';
}

} // namespace

std::vector<LogFileEntry> listLogFiles(const std::string& folder)
{
    std::vector<LogFileEntry> files;
    for (const FolderEntry& e : listFolder(folder)) {
        if (!hasMvrExtension(e.name)) continue;
        const std::string path = joinPath(folder, e.name);
        // Plain files, and links that lead to one.
        if (e.kind != FileKind::File && !(e.kind == FileKind::Link && fileSize(path))) continue;
        files.push_back({e.name, localDateOf(path)});
    }
    std::sort(files.begin(), files.end(),
              [](const LogFileEntry& a, const LogFileEntry& b) { return a.fileName < b.fileName; });
    return files;
}

std::string logListEntry(const LogFileEntry& file)
{
    const auto dot = file.fileName.rfind('.');
    std::string stem = dot == std::string::npos ? file.fileName : file.fileName.substr(0, dot);
    std::replace(stem.begin(), stem.end(), '_', ' ');
    stem.resize(kNamePart, ' ');
    return " " + stem + "| " + formatDate(file.date);
}

std::vector<std::string> MANLIST(const std::vector<LogFileEntry>& files)
{
    std::vector<std::string> entries;
    entries.reserve(files.size());
    for (const LogFileEntry& f : files) entries.push_back(logListEntry(f));
    return entries;
}

std::string logListName(const std::string& entry) { return trimBlanks(entry.substr(0, entry.find('|'))); }

std::string logListDate(const std::string& entry)
{
    const auto bar = entry.find('|');
    return bar == std::string::npos ? std::string() : entry.substr(bar + 1);
}

std::optional<std::string> logPathInFolder(const std::string& folder, const std::string& fileName)
{
    if (fileName.empty() || fileName == "." || fileName == ".." || !hasMvrExtension(fileName)) return {};
    if (std::any_of(fileName.begin(), fileName.end(),
                    [](char c) { return c == '/' || c == '\\' || c == '\0'; }))
        return {};
    return joinPath(folder, fileName);
}

LogDeletion deleteLogFile(const std::string& folder, const std::string& fileName)
{
    const auto path = logPathInFolder(folder, fileName);
    if (!path) return LogDeletion::Failed;
    switch (removeFileUnlessInUse(*path)) {
    case RemoveResult::Removed: return LogDeletion::Deleted;
    case RemoveResult::InUse: return LogDeletion::InUse;
    case RemoveResult::Failed: break;
    }
    return LogDeletion::Failed;
}

std::string logInUseMessage(const std::string& listName)
{
    return utf8ToCp1251("Данные маневрирования сейчас используются\r\nи не могут быть удалены:\r\n") + listName;
}

std::string reportFileName(const std::string& listName, const std::string& logFileName)
{
    std::string name = trimBlanks(listName);
    // A stem of underscores and blanks shows no name in the list; the report still needs one that
    // stays a visible file of the report folder.
    if (name.empty()) name = logFileName.substr(0, std::min(logFileName.rfind('.'), kNamePart));
    if (name.empty()) name = "_";
    std::replace_if(name.begin(), name.end(), [](char c) { return forbiddenInFileName(static_cast<unsigned char>(c)); },
                    '_');
    return name + ".html";
}

} // namespace tsr
