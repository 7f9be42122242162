// Merge container: an 8-character decimal directory length D, the directory
// (entries "name#size^", the comment entry CMNT first), the comment, then the
// members back to back. Members are stored plain or as LZSS member streams;
// the container does not say which, the caller does.
#pragma once

#include "platform/file_system.h"  // readWholeFile, writeWholeFile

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
/// (byte by byte, letter case counting); nullptr when none does.
const ContainerEntry* findContainerEntry(const std::vector<ContainerEntry>& entries,
                                         std::string_view name);

/// Whether a stored name may become a file in the target folder: not empty,
/// no "/", "\\", "..", ":" (drives, streams) and no control character.
bool isSafeMemberName(std::string_view name);

/// The recorded bytes of an item. An item cut short by the end of the file is
/// padded with blanks to its recorded size; an item recorded larger than the
/// whole file is corrupt and gives no value (so no reader ever holds more
/// than the file's size for one item).
std::optional<std::string> readContainerItem(std::FILE* handle, const ContainerEntry& entry);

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

/// The comment (entry 1); no value when the file yields no directory entry
/// or the comment is recorded larger than the file.
std::optional<std::string> EXTRFILE(const std::string& path);

/// Extracts members into files folder + stored name (folder ends in "/" or is
/// empty). names absent: every member in directory order. compressed: members
/// are LZSS member streams and their files get the decoded bytes. A name
/// without entry, an unsafe stored name or an item larger than the file is
/// refused and extraction goes on. The scratch name "compr.tmp" is removed
/// from folder afterwards. Returns an empty text.
std::string EXTRFILE(const std::string& path, const std::optional<std::vector<std::string>>& names,
                     bool compressed = false, const std::string& folder = {});

/// Writes a container of the given files (stored plain, or as LZSS member
/// streams when compress is true); no comment stores a single blank. A
/// source that cannot be read, or whose name cannot be stored, leaves the
/// container empty and gives false; true when everything was written.
bool MERGEFILE(const std::string& path, const std::vector<std::string>& files, bool compress,
               const std::optional<std::string>& comment = std::nullopt);

}  // namespace tsr
