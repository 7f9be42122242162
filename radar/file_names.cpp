#include "radar/file_names.h"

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

std::string screenshotName(const std::string& trainee, const std::string& clockText)
{
    std::string digits;
    for (char ch : clockText)
        if (ch != ':') digits += ch;
    return fileNameSafe(trainee) + "_" + digits + ".png";
}

} // namespace tsr
