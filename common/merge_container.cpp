#include "common/merge_container.h"

#include "common/lzss.h"

#include <algorithm>
#include <filesystem>
#include <limits>

namespace tsr {

namespace {

constexpr std::uint64_t kHeaderSize = 8;
constexpr std::uint64_t kNoSize = std::numeric_limits<std::uint64_t>::max();

std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b) {
  return a > kNoSize - b ? kNoSize : a + b;
}

// Decimal digits at the start of text; a number too long for 64 bits
// saturates, so it can never pass for a small size.
std::uint64_t leadingNumber(std::string_view text) {
  std::uint64_t value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') break;
    unsigned digit = static_cast<unsigned>(ch - '0');
    if (value > (kNoSize - digit) / 10) return kNoSize;
    value = value * 10 + digit;
  }
  return value;
}

std::optional<std::uint64_t> fileSize(std::FILE* f) {
  off_t here = ftello(f);
  if (here < 0 || fseeko(f, 0, SEEK_END) != 0) return std::nullopt;
  off_t end = ftello(f);
  if (end < 0 || fseeko(f, here, SEEK_SET) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(end);
}

// Reads up to n bytes at offset; fewer when the file ends before.
std::string readAt(std::FILE* f, std::uint64_t offset, std::uint64_t n) {
  std::string data;
  if (n == 0 || offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return data;
  if (fseeko(f, static_cast<off_t>(offset), SEEK_SET) != 0) return data;
  data.resize(n);
  data.resize(std::fread(data.data(), 1, n, f));
  return data;
}

}  // namespace

std::uint64_t containerDirectoryLength(std::string_view header) {
  header = header.substr(0, kHeaderSize);
  size_t first = header.find_first_not_of(' ');
  return first == std::string_view::npos ? 0 : leadingNumber(header.substr(first));
}

std::vector<ContainerEntry> parseContainerDirectory(std::string_view directory,
                                                    std::uint64_t directoryLength) {
  std::vector<ContainerEntry> entries;
  std::uint64_t offset = kHeaderSize + directoryLength;
  size_t at = 0;
  while (at < directory.size()) {
    size_t cut = std::min(directory.find('^', at), directory.size());
    std::string_view row = directory.substr(at, cut - at);
    at = cut + 1;
    if (row.empty()) continue;  // "^^" is one cut, and the last "^" adds nothing
    size_t hash = row.find('#');
    ContainerEntry entry;
    entry.name = std::string(row.substr(0, hash));
    entry.size = hash == std::string_view::npos ? 0 : leadingNumber(row.substr(hash + 1));
    entry.offset = offset;
    offset = saturatingAdd(offset, entry.size);
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<ContainerEntry> READDESCR(std::FILE* handle, std::uint64_t directoryLength) {
  auto size = fileSize(handle);
  if (!size || *size <= kHeaderSize || directoryLength == 0) return {};
  // A directory recorded longer than the file is read as far as the file goes.
  std::uint64_t available = std::min(directoryLength, *size - kHeaderSize);
  return parseContainerDirectory(readAt(handle, kHeaderSize, available), directoryLength);
}

const ContainerEntry* findContainerEntry(const std::vector<ContainerEntry>& entries,
                                         std::string_view name) {
  for (const auto& e : entries)
    if (std::string_view(e.name).starts_with(name)) return &e;
  return nullptr;
}

ContainerIndex::ContainerIndex(const std::vector<ContainerEntry>& entries) : entries_(entries) {
  const std::size_t n = entries.size();
  byName_.resize(n);
  for (std::size_t i = 0; i < n; ++i) byName_[i] = static_cast<std::uint32_t>(i);
  std::stable_sort(byName_.begin(), byName_.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return entries[a].name < entries[b].name; });
  least_.resize(2 * n);
  for (std::size_t i = 0; i < n; ++i) least_[n + i] = byName_[i];
  for (std::size_t i = n; i-- > 1;) least_[i] = std::min(least_[2 * i], least_[2 * i + 1]);
}

const ContainerEntry* ContainerIndex::find(std::string_view name) const {
  // The names that begin with name stand together in the sorted order; the
  // first of them in directory order is the least position among them.
  auto nameOf = [&](std::uint32_t i) { return std::string_view(entries_[i].name); };
  auto lo = std::lower_bound(byName_.begin(), byName_.end(), name,
                             [&](std::uint32_t i, std::string_view n) { return nameOf(i) < n; });
  auto hi = std::partition_point(lo, byName_.end(), [&](std::uint32_t i) { return nameOf(i).starts_with(name); });
  if (lo == hi) return nullptr;
  const std::size_t n = byName_.size();
  std::uint32_t best = std::numeric_limits<std::uint32_t>::max();
  for (std::size_t l = static_cast<std::size_t>(lo - byName_.begin()) + n,
                   r = static_cast<std::size_t>(hi - byName_.begin()) + n;
       l < r; l /= 2, r /= 2) {
    if (l & 1) best = std::min(best, least_[l++]);
    if (r & 1) best = std::min(best, least_[--r]);
  }
  return &entries_[best];
}

std::optional<ContainerCensus> containerCensus(const std::string& path) {
  FilePtr f(openStream(path, "rb"));
  if (!f) return std::nullopt;
  auto size = fileSize(f.get());
  const std::uint64_t d = containerDirectoryLength(readAt(f.get(), 0, kHeaderSize));
  if (!size || *size <= kHeaderSize || d == 0) return std::nullopt;
  const std::string directory = readAt(f.get(), kHeaderSize, std::min(d, *size - kHeaderSize));
  // Entries as the parser cuts them: non-empty pieces between "^".
  ContainerCensus census;
  census.fileSize = *size;
  census.recordedEnd = kHeaderSize + d;
  std::size_t entries = 0;
  for (std::size_t at = 0; at < directory.size();) {
    const std::size_t cut = std::min(directory.find('^', at), directory.size());
    const std::string_view row = std::string_view(directory).substr(at, cut - at);
    at = cut + 1;
    if (row.empty()) continue;
    ++entries;
    const std::size_t hash = row.find('#');
    if (hash != std::string_view::npos)
      census.recordedEnd = saturatingAdd(census.recordedEnd, leadingNumber(row.substr(hash + 1)));
  }
  if (entries == 0) return std::nullopt;
  census.members = entries - 1;
  return census;
}

bool isSafeMemberName(std::string_view name) {
  if (name.empty()) return false;
  if (name.find_first_of("/\\:") != std::string_view::npos) return false;
  if (name.find("..") != std::string_view::npos) return false;
  return std::none_of(name.begin(), name.end(), [](char ch) {
    auto b = static_cast<unsigned char>(ch);
    return b < 0x20 || b == 0x7F;
  });
}

std::optional<std::string> readContainerItem(std::FILE* handle, const ContainerEntry& entry,
                                             bool* cutShort) {
  auto size = fileSize(handle);
  if (!size) return std::nullopt;
  const std::uint64_t end = saturatingAdd(entry.offset, entry.size);
  if (cutShort) *cutShort = end > *size;
  std::string data;
  if (entry.offset < *size) data = readAt(handle, entry.offset, std::min(end, *size) - entry.offset);
  // Cut short by the end of the file: blanks, as far behind the end as the
  // file is long, so a size recorded beyond all reason costs no more.
  const std::uint64_t reach = std::min(end, saturatingAdd(*size, *size));
  if (reach > entry.offset) data.resize(reach - entry.offset, ' ');
  return data;
}

OpenedContainer openContainer(const std::string& path) {
  OpenedContainer c;
  c.file.reset(openStream(path, "rb"));
  if (!c.file) return c;
  std::string header = readAt(c.file.get(), 0, kHeaderSize);
  c.entries = READDESCR(c.file.get(), containerDirectoryLength(header));
  return c;
}

std::optional<std::string> containerHeaderAndDirectory(
    std::uint64_t commentSize, const std::vector<std::pair<std::string, std::uint64_t>>& members) {
  std::string directory = "CMNT#" + std::to_string(commentSize) + "^";
  for (const auto& [name, size] : members) directory += name + "#" + std::to_string(size) + "^";
  if (directory.size() > kContainerMaxDirectory) return std::nullopt;
  std::string header = std::to_string(directory.size());
  header.insert(0, kHeaderSize - header.size(), ' ');
  return header + directory;
}

bool isStorableMemberName(std::string_view name) {
  return !name.empty() && name.find_first_of("#^") == std::string_view::npos;
}

bool writeContainer(const std::string& path, std::string_view comment,
                    const std::vector<std::pair<std::string, std::string>>& members) {
  std::vector<std::pair<std::string, std::uint64_t>> sizes;
  for (const auto& [name, stored] : members) sizes.emplace_back(name, stored.size());
  auto head = containerHeaderAndDirectory(comment.size(), sizes);
  FileReplacement f(path);
  if (!f.ok() || !head) return false;
  bool good = f.write(*head) && f.write(comment);
  for (const auto& m : members) good = good && f.write(m.second);
  return good && f.commit();
}

std::string fileNameOf(std::string_view path) {
  size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::optional<std::string> EXTRFILE(const std::string& path) {
  OpenedContainer c = openContainer(path);
  if (c.entries.empty()) return std::nullopt;
  return readContainerItem(c.file.get(), c.entries.front());
}

namespace {

// The scratch file of the extraction never stays behind in the target folder.
void removeScratch(const std::string& folder) {
  const std::string scratch = folder + kContainerScratchName;
  if (fileKind(scratch) != FileKind::Folder) removeFile(scratch);
}

}  // namespace

std::string EXTRFILE(const std::string& path, const std::optional<std::vector<std::string>>& names,
                     bool compressed, const std::string& folder) {
  OpenedContainer c = openContainer(path);
  std::vector<std::string> wanted;
  if (c.entries.empty()) {
    // No directory: nothing to extract.
  } else if (names) {
    wanted = *names;
  } else {
    for (size_t i = 1; i < c.entries.size(); ++i) wanted.push_back(c.entries[i].name);
  }
  const ContainerIndex index(c.entries);
  std::vector<bool> written(c.entries.size());
  for (const auto& name : wanted) {
    const ContainerEntry* entry = index.find(name);
    if (!entry || !isSafeMemberName(entry->name)) continue;
    // Each stored name has one entry that names find; once it is out, a
    // second request would write the very same file again.
    auto done = written[static_cast<std::size_t>(entry - c.entries.data())];
    if (done) continue;
    done = true;
    auto item = readContainerItem(c.file.get(), *entry);
    if (!item) continue;
    // The member is decoded from memory into its file; the result is not
    // examined: a failed decode leaves a short or empty file.
    if (compressed)
      lzssDecompressToFile(*item, folder + entry->name);
    else
      writeScratchFile(folder + entry->name, *item);
  }
  c.file.reset();
  removeScratch(folder);
  return {};
}

bool MERGEFILE(const std::string& path, const std::vector<std::string>& files, bool compress,
               const std::optional<std::string>& comment) {
  std::vector<std::pair<std::string, std::string>> members;
  bool good = true;
  for (const auto& source : files) {
    std::string name = fileNameOf(source);
    auto content = isStorableMemberName(name) && name != kContainerScratchName
                       ? readWholeFile(source)
                       : std::nullopt;
    // The stream is made in memory, so no scratch file is left anywhere.
    if (content && compress) content = lzssCompress(*content);
    if (!content) {
      good = false;
      break;
    }
    members.emplace_back(std::move(name), std::move(*content));
  }
  if (!good) {
    // Nothing is recorded that the stored data would not back: an empty file.
    members.clear();
    writeWholeFile(path, "");
    return false;
  }
  return writeContainer(path, comment.value_or(" "), members);
}

}  // namespace tsr
