// File names made from the trainee name, sized for the file system.
#include "radar/file_names.h"

#include "platform/cp1251.h"

#include <cstring>

namespace tsr {

std::string fileNameSafe(const std::string& name)
{
    std::string out = name;
    for (char& ch : out) {
        const auto u = static_cast<unsigned char>(ch);
        if (u < 32 || u == 0x7F || std::strchr("\\/:*?\"<>|", ch)) ch = '_';
    }
    return out;
}

std::string cutToDiskBytes(const std::string& name, std::size_t maxBytes)
{
    std::size_t bytes = 0;
    std::size_t keep = 0;
    for (; keep < name.size(); ++keep) {
        // Each Windows-1251 letter becomes one whole UTF-8 sequence on disk.
        const std::size_t letter = cp1251ToUtf8(std::string_view(&name[keep], 1)).size();
        if (bytes + letter > maxBytes) break;
        bytes += letter;
    }
    return name.substr(0, keep);
}

std::string screenshotName(const std::string& trainee, const std::string& clockText)
{
    std::string digits;
    for (char ch : clockText)
        if (ch != ':') digits += ch;
    const std::string suffix = "_" + digits + ".png";
    return cutToDiskBytes(fileNameSafe(trainee), kMaxFileNameBytes - suffix.size()) + suffix;
}

} // namespace tsr
