// Files in tests: whole-file reads and writes, byte strings, a temporary folder that cleans up after itself.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace tsr::testing_files {

namespace fs = std::filesystem;

inline std::string readAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void writeAll(const fs::path& p, std::string_view data)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

/// Bytes written as numbers: bytes({0x12, 0, 0, 0}).
inline std::string bytes(std::initializer_list<int> list)
{
    std::string s;
    for (int b : list) s.push_back(static_cast<char>(b));
    return s;
}

/// The names in a folder, sorted; none when it cannot be read.
inline std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

/// The temp folder as the test program found it (tests point TMPDIR into folders of their own).
inline const fs::path& startTempFolder()
{
    static const fs::path t = fs::temp_directory_path();
    return t;
}

/// A fresh folder under the temp folder, removed with everything in it at the end of its scope.
class TempFolder {
public:
    explicit TempFolder(const std::string& tag = "tsr")
    {
        std::string pattern = (fs::temp_directory_path() / (tag + "_XXXXXX")).string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder()
    {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

} // namespace tsr::testing_files
