#include "analysis/log_list.h"

#include "common/aux_text.h"
#include "platform/table_store.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace tsr {

namespace fs = std::filesystem;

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
Date localDateOf(const fs::path& p)
{
    struct stat st{};
    if (::stat(p.c_str(), &st) != 0) return {};
    const std::time_t tt = st.st_mtime;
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
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fec;
        if (!it->is_regular_file(fec)) continue;
        const std::string name = it->path().filename().string();
        if (!hasMvrExtension(name)) continue;
        files.push_back({name, localDateOf(it->path())});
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
    return (fs::path(folder) / fileName).string();
}

bool deleteLogFile(const std::string& folder, const std::string& fileName)
{
    const auto path = logPathInFolder(folder, fileName);
    if (!path) return false;
    std::error_code ec;
    return fs::remove(*path, ec);
}

std::optional<std::string> reportFileName(const std::string& listName)
{
    std::string name = trimBlanks(listName);
    if (name.empty()) return {};
    std::replace_if(name.begin(), name.end(), [](char c) { return forbiddenInFileName(static_cast<unsigned char>(c)); },
                    '_');
    return name + ".html";
}

std::optional<std::string> reportFileNameOfEntry(const std::string& entry)
{
    return reportFileName(logListName(entry));
}

} // namespace tsr
