// Any bytes as an ARH archive, and as a bzip2 stream: no fault, no file
// outside the target folder, bounded output; masking round trips.
#include "common/arh_archive.h"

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
    fs::path d = fs::temp_directory_path() / ("tsr_fuzz_arh_" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d / "out");
    return d;
  }();
  return dir;
}

void checkAndClean(const fs::path& dir) {
  for (const auto& e : fs::directory_iterator(dir)) {
    auto name = e.path().filename().string();
    if (name != "a.mtd" && name != "out") std::abort();
  }
  for (const auto& e : fs::directory_iterator(dir / "out")) {
    if (!e.is_regular_file() || !tsr::isSafeMemberName(e.path().filename().string())) std::abort();
    fs::remove(e.path());
  }
}

// Markers start with 0x01; data without that byte unmask to themselves.
void checkMasking(std::string_view input) {
  const char* m1A = "\x01<1A>";
  const char* m00 = "\x01<00>";
  std::string masked = tsr::MASKBINDATA(input, m1A, m00);
  if (masked.find('\x1A') != std::string::npos || masked.find('\0') != std::string::npos) std::abort();
  if (input.find('\x01') == std::string_view::npos && tsr::UNMASKBINDATA(masked, m1A, m00) != input) std::abort();
  tsr::UNMASKBINDATA(input, m1A, m00);
}

// The index of the extracting readers finds what one pass over the
// directory finds, for every stored name and every beginning of one.
void checkIndex(const std::string& path, const std::vector<std::string>& names) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return;
  const std::vector<tsr::ContainerEntry> entries = tsr::READDESCRARH(f);
  std::fclose(f);
  const tsr::ContainerIndex index(entries);
  for (const auto& name : names)
    for (std::size_t n = 0; n <= name.size(); n += 1 + name.size() / 4) {
      const std::string_view asked = std::string_view(name).substr(0, n);
      if (index.find(asked) != tsr::findContainerEntry(entries, asked)) std::abort();
    }
  if (index.find("\xff\xff") != tsr::findContainerEntry(entries, "\xff\xff")) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  checkMasking(input);

  std::string plain;
  const std::size_t limit = 1 << 20;
  int rc = tsr::bz2Decompress(input, plain, limit);
  if (rc != 0 ? !plain.empty() : plain.size() > limit) std::abort();

  const fs::path& dir = workDir();
  std::string path = (dir / "a.mtd").string();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(input.data(), static_cast<std::streamsize>(input.size()));
  }
  tsr::FILEFROMARH(path);
  const std::vector<std::string> names = tsr::LISTFILEARH(path);
  for (const auto& name : names) {
    for (bool bz : {false, true}) {
      tsr::ArhMember m = tsr::STRFROMARH(path, name, bz);
      // Cut short: blanks no further behind the end than the file is long.
      if (m.found && !bz && m.data.size() > 2 * size) std::abort();
    }
  }
  checkIndex(path, names);
  std::string folder = (dir / "out").string() + "/";
  for (bool bz : {false, true}) {
    tsr::FILEFROMARH(path, std::nullopt, bz, folder);
    checkAndClean(dir);
  }
  return 0;
}
