// Any bytes as a merge container: the readers must neither fault nor write
// anything outside the target folder nor under an unsafe name.
#include "common/merge_container.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

const fs::path& workDir() {
  static const fs::path dir = [] {
    // TMPDIR: tools/fuzz.sh points it at a memory file system it cleans up.
    fs::path d = fs::temp_directory_path() / ("tsr_fuzz_merge_" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d / "out");
    return d;
  }();
  return dir;
}

// Only the container and the target folder may exist; only safe names inside.
void checkAndClean(const fs::path& dir) {
  for (const auto& e : fs::directory_iterator(dir)) {
    auto name = e.path().filename().string();
    if (name != "c.pcg" && name != "out") std::abort();
  }
  for (const auto& e : fs::directory_iterator(dir / "out")) {
    if (!e.is_regular_file() || !tsr::isSafeMemberName(e.path().filename().string())) std::abort();
    if (e.path().filename() == tsr::kContainerScratchName) std::abort();
  }
  for (const auto& e : fs::directory_iterator(dir / "out")) fs::remove(e.path());
}

std::uintmax_t bytesIn(const fs::path& dir) {
  std::uintmax_t total = 0;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) total += e.file_size();
  return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& dir = workDir();
  std::string path = (dir / "c.pcg").string();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  // An item cut short is padded with blanks no further behind the end of
  // the file than the file is long.
  auto comment = tsr::EXTRFILE(path);
  if (comment && comment->size() > 2 * size) std::abort();

  std::string folder = (dir / "out").string() + "/";
  for (bool compressed : {false, true}) {
    tsr::EXTRFILE(path, std::nullopt, compressed, folder);
    // Stored as is, the members together never take more than twice the file.
    if (!compressed && bytesIn(dir / "out") > 2 * size) std::abort();
    checkAndClean(dir);
  }
  tsr::EXTRFILE(path, std::vector<std::string>{"", "a", "."}, false, folder);
  checkAndClean(dir);
  return 0;
}
