// LZSS member stream: a 4-byte little-endian length, then LZSS data over a
// 2048-byte ring (groups of one flag byte and up to eight items; a set flag
// bit is a literal, a clear one a 2-byte reference to an absolute ring
// position with a length of 3 to 18).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tsr {

inline constexpr int kLzssRingSize = 2048;
inline constexpr int kLzssMaxMatch = 18;
inline constexpr int kLzssThreshold = 2;  // matches this short go out as literals
inline constexpr std::uint16_t kLzssNoNode = 2048;
inline constexpr int kLzssStartPosition = kLzssRingSize - kLzssMaxMatch;  // 2030
inline constexpr std::size_t kLzssBufferSize = 8192;

/// Working state of one encoder or decoder run. Made per call, never reused
/// across streams; every ring byte (position 2047 and the 17 mirror bytes
/// included) starts as a blank so that the output depends on the input alone.
struct LzssContext {
  LzssContext();

  // Source: a file read in 8192-byte chunks, or a memory block.
  void useFileSource(std::FILE* file);
  void useMemorySource(const void* data, std::size_t size);
  // Destination: a file written through an 8192-byte buffer, a memory block
  // of fixed capacity, or a growing string bounded by a limit.
  void useFileDestination(std::FILE* file);
  void useMemoryDestination(void* data, std::size_t capacity);
  void useStringDestination(std::string* out, std::size_t limit);

  /// Bytes that reached the destination so far.
  std::uint64_t written() const { return totalWritten; }

  enum class Sink { None, File, Memory, String };

  // Source state: the unread bytes are [input, inputEnd).
  std::FILE* sourceFile = nullptr;
  const unsigned char* input = nullptr;
  const unsigned char* inputEnd = nullptr;
  std::vector<unsigned char> inputBuffer;

  // Destination state.
  Sink sink = Sink::None;
  std::FILE* destFile = nullptr;
  unsigned char* destData = nullptr;
  std::string* destString = nullptr;
  std::size_t destCapacity = 0;
  std::vector<unsigned char> outputBuffer;
  std::size_t outputCount = 0;
  std::uint64_t totalWritten = 0;
  bool ok = true;  // cleared by the first failed write

  // Ring plus mirror of positions 0..16, so an 18-byte string starting near
  // the end of the ring reads without wrapping.
  unsigned char ring[kLzssRingSize + kLzssMaxMatch - 1];

  // Encoder: result of the last insertion and the search tree (2048 = no node;
  // greater[2049 + c] is the root of the strings beginning with byte c).
  std::uint16_t matchPosition = 0;
  std::uint16_t matchLength = 0;
  std::uint16_t parent[kLzssRingSize + 1];
  std::uint16_t smaller[kLzssRingSize + 1];
  std::uint16_t greater[kLzssRingSize + 257];
};

/// Puts ring position r into the search tree and records the longest match
/// for the string at r in matchPosition / matchLength.
void LzssInsertString(LzssContext& ctx, int r);
/// Takes ring position p out of the search tree (nothing when it is not in it).
void LzssRemoveString(LzssContext& ctx, int p);

/// Encodes the whole source; result is the number of LZSS data bytes written
/// (the 4 length bytes are not part of the run), or -1 when a write failed.
std::int64_t LzssEncodeStream(LzssContext& ctx);
/// Decodes the whole source (LZSS data, without the length field); true when
/// the input ended and every output byte was written. A stream cut anywhere
/// decodes to the output of its complete items.
bool LzssDecodeStream(LzssContext& ctx);

/// File-level operations: the member stream of a file, and back.
bool LzssCompressFile(const std::string& source, const std::string& destination);
bool LzssDecompressFile(const std::string& source, const std::string& destination);

/// Member stream of a byte string (length field included).
std::optional<std::string> lzssCompress(std::string_view data);
/// Bytes of a member stream; no value when the stream is shorter than its
/// length field or decodes to more than limit bytes.
std::optional<std::string> lzssDecompress(std::string_view stream, std::size_t limit);
/// Decodes a member stream held in memory into a file created anew; false on
/// a stream shorter than its length field or a failed create or write (the
/// file then stays, empty or short).
bool lzssDecompressToFile(std::string_view stream, const std::string& destination);

}  // namespace tsr
