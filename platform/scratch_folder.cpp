// Emptying the scratch folder: files that cannot be deleted stay, and nothing is reported.
#include "platform/scratch_folder.h"

#include <filesystem>
#include <system_error>

namespace tsr {

void emptyScratchFolder(const std::string& folder)
{
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;  // hidden files stay
        std::error_code fileEc;
        if (it->is_regular_file(fileEc) && !it->is_symlink(fileEc)) std::filesystem::remove(it->path(), fileEc);
    }
}

} // namespace tsr
