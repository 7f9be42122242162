// ARH archive: the merge-container layout with members stored as they are or
// as one bzip2 stream each, plus the byte masking that hides 0x1A and 0x00
// behind marker texts.
#pragma once

#include "common/merge_container.h"

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tsr {

/// Largest decompressed member the readers accept. A stream that would give
/// more fails with BZ_MEM_ERROR (-3) instead of exhausting the machine.
inline constexpr std::size_t kArhMaxMemberSize = std::size_t{256} << 20;

/// One bzip2 stream into out, growing the buffer as the data come; 0 or
/// bzip2's negative code. Empty input gives empty data and 0; data behind the
/// first stream's end are ignored; a stream without its end mark gives
/// BZ_UNEXPECTED_EOF (-7); more than limit bytes give BZ_MEM_ERROR (-3).
int bz2Decompress(std::string_view stream, std::string& out, std::size_t limit = kArhMaxMemberSize);
/// One bzip2 stream with the largest block size (900 k); 0 or bzip2's code.
int bz2Compress(std::string_view data, std::string& out);

/// Result of STRFROMARH: refused (no entry), failed (a nonzero bzip2 code)
/// or the member's bytes.
struct ArhMember {
  bool found = false;
  bool cutShort = false;  // the member ran past the end of the file (blanks stand in)
  int code = 0;      // bzip2 result; nonzero means data holds nothing
  std::string data;  // the bytes, decompressed when asked for
  bool ok() const { return found && code == 0; }
  /// The single text of the original interface: the data, or the code in decimal.
  std::string text() const { return code == 0 ? data : std::to_string(code); }
};

/// Reads the 8 header bytes at the handle's current position, then the
/// directory at offset 8, as READDESCR does.
std::vector<ContainerEntry> READDESCRARH(std::FILE* handle);

/// The comment (entry 1); no value when the file yields no directory entry.
std::optional<std::string> FILEFROMARH(const std::string& path);

/// Extracts members into files folder + stored name; names absent: every
/// member. bz: each member is one bzip2 stream, its file gets the decoded
/// bytes; the first failure returns its code in decimal (files written so far
/// stay). Refused names are skipped and members already out are not written
/// again, as in EXTRFILE. "0" on success.
std::string FILEFROMARH(const std::string& path, const std::optional<std::vector<std::string>>& names,
                        bool bz = false, const std::string& folder = {});

/// One member as bytes, decompressed when bz is true.
ArhMember STRFROMARH(const std::string& path, std::string_view name, bool bz);

/// Names of the members (the comment entry left out), in directory order.
std::vector<std::string> LISTFILEARH(const std::string& path);

/// Writes an archive. An item is a file path, or "~" + a 19-character name
/// field + content (an item shorter than 20 characters is all name, without
/// content). "0" on success, else the code in decimal and an empty archive:
/// bzip2's code when compressing failed, BZ_IO_ERROR (-6) when a source file
/// cannot be read or the archive cannot be written, BZ_PARAM_ERROR (-2) when
/// a name cannot be recorded (empty, or holding "#" or "^").
std::string CREATEARHFILE(const std::string& path, const std::vector<std::string>& items, bool bz,
                          const std::optional<std::string>& comment = std::nullopt);

/// Every 0x1A becomes m1A, then every 0x00 becomes m00.
std::string MASKBINDATA(std::string_view data, std::string_view m1A, std::string_view m00);
/// Every m1A becomes 0x1A (left to right, no overlaps), then every m00 becomes 0x00.
std::string UNMASKBINDATA(std::string_view data, std::string_view m1A, std::string_view m00);

}  // namespace tsr
