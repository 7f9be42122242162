// Merge container: an 8-character decimal directory length D, the directory
// (entries "name#size^", the comment entry CMNT first), the comment, then the
// members back to back. Members are stored plain or as LZSS member streams;
// the container does not say which, the caller does.
#pragma once

#include "platform/file_system.h"  // readWholeFile, writeWholeFile

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tsr {

/// One directory row as the readers return it.
struct ContainerEntry {
  std::string name;
  std::uint64_t offset = 0;  // from the start of the file to the item's first byte
  std::uint64_t size = 0;    // bytes
  bool operator==(const ContainerEntry&) const = default;
};

inline constexpr std::uint64_t kContainerMaxDirectory = 99'999'999;  // eight digits
inline constexpr const char* kContainerScratchName = "compr.tmp";

/// D as the 8 header bytes spell it: leading blanks skipped, digits read up to
/// the first other character, 0 without digits.
std::uint64_t containerDirectoryLength(std::string_view header);

/// Entries of a directory text whose recorded length is directoryLength
/// (the offsets start at 8 + directoryLength).
std::vector<ContainerEntry> parseContainerDirectory(std::string_view directory,
                                                    std::uint64_t directoryLength);

/// Reads the directory of an open container, given D from its header. Reads
/// no more than the file holds behind its header, whatever D says.
std::vector<ContainerEntry> READDESCR(std::FILE* handle, std::uint64_t directoryLength);

/// First entry, the comment entry included, whose name begins with name
/// (byte by byte, letter case counting); nullptr when none does. One pass
/// over the directory: for a single lookup.
const ContainerEntry* findContainerEntry(const std::vector<ContainerEntry>& entries,
                                         std::string_view name);

/// The same lookup for many names: the directory is sorted by name once, so
/// each name costs a binary search instead of a pass, and extracting every
/// member takes time in proportion to their number. The entries must outlive
/// the index and stay unchanged.
class ContainerIndex {
 public:
  explicit ContainerIndex(const std::vector<ContainerEntry>& entries);
  const ContainerEntry* find(std::string_view name) const;

 private:
  const std::vector<ContainerEntry>& entries_;
  std::vector<std::uint32_t> byName_;  // entry positions, sorted by name, then position
  std::vector<std::uint32_t> least_;   // range minimum over byName_, as a tree of 2n nodes
};

/// What the directory of a container records, read from its text without
/// building the entries, so that a caller can refuse a file of absurdly many
/// members before reading it, and tell a file cut short from one damaged.
struct ContainerCensus {
  std::size_t members = 0;        // entries after the comment entry
  std::uint64_t recordedEnd = 0;  // 8 + D + every item's size: the length of the whole file
  std::uint64_t fileSize = 0;
  bool cutShort() const { return recordedEnd > fileSize; }
};
/// No value when the file yields no directory entry.
std::optional<ContainerCensus> containerCensus(const std::string& path);

/// Whether a stored name may become a file in the target folder: not empty,
/// no "/", "\\", "..", ":" (drives, streams) and no control character.
bool isSafeMemberName(std::string_view name);

/// The recorded bytes of an item. An item cut short by the end of the file is
/// padded with blanks to its recorded size, but the blanks reach no further
/// behind the end of the file than the file is long: an item recorded larger
/// than the whole file comes back shorter than recorded, and no reader ever
/// holds or writes more than twice the file's size for one item. cutShort,
/// when given, tells whether the item ran past the end. No value only when
/// the file cannot be read.
std::optional<std::string> readContainerItem(std::FILE* handle, const ContainerEntry& entry,
                                             bool* cutShort = nullptr);

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

/// An open container with its directory; no entries means it was refused
/// (cannot be opened, D is 0, or the directory holds no entry).
struct OpenedContainer {
  FilePtr file;
  std::vector<ContainerEntry> entries;
};
/// Opens path and reads its header and directory.
OpenedContainer openContainer(const std::string& path);

/// Header and directory text for a comment length and the members' names
/// and stored sizes; no value when the directory would not fit 8 digits.
std::optional<std::string> containerHeaderAndDirectory(
    std::uint64_t commentSize, const std::vector<std::pair<std::string, std::uint64_t>>& members);

/// Whether a name can be recorded in a directory ("#" and "^" delimit it).
bool isStorableMemberName(std::string_view name);

/// Writes a whole container: header, directory, comment, members. False when
/// the file cannot be created or written completely.
bool writeContainer(const std::string& path, std::string_view comment,
                    const std::vector<std::pair<std::string, std::string>>& members);

/// Name of a path without its folder ("/" or "\\" separated).
std::string fileNameOf(std::string_view path);

/// The comment (entry 1); no value when the file yields no directory entry.
std::optional<std::string> EXTRFILE(const std::string& path);

/// Extracts members into files folder + stored name (folder ends in "/" or is
/// empty). names absent: every member in directory order. compressed: members
/// are LZSS member streams and their files get the decoded bytes. A name
/// without entry or an unsafe stored name is refused and extraction goes on;
/// a member that an earlier name of the same call found already is not
/// written again. The scratch name "compr.tmp" is removed from folder
/// afterwards. Returns an empty text.
std::string EXTRFILE(const std::string& path, const std::optional<std::vector<std::string>>& names,
                     bool compressed = false, const std::string& folder = {});

/// Writes a container of the given files (stored plain, or as LZSS member
/// streams when compress is true); no comment stores a single blank. A
/// source that cannot be read, or whose name cannot be stored, leaves the
/// container empty and gives false; true when everything was written.
bool MERGEFILE(const std::string& path, const std::vector<std::string>& files, bool compress,
               const std::optional<std::string>& comment = std::nullopt);

}  // namespace tsr
