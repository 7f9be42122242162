#include "common/lzss.h"
#include "platform/file_system.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

namespace tsr {

namespace {

constexpr unsigned kRingMask = kLzssRingSize - 1;
constexpr int kRootBase = kLzssRingSize + 1;  // greater[kRootBase + c] is the root for byte c
constexpr std::size_t kGroupMax = 8 * kLzssMaxMatch;  // most output bytes of one flag group

// The decoder keeps the ring as the last 2048 bytes of a linear window:
// [0, 2048) history (blanks at the start, like the fresh ring), then the
// output not yet written out, then room for one group and an 18-byte overrun.
constexpr std::size_t kWindowSize = kLzssRingSize + kLzssBufferSize + kGroupMax + kLzssMaxMatch;

bool refill(LzssContext& c) {
  if (!c.sourceFile) return false;
  std::size_t n = std::fread(c.inputBuffer.data(), 1, c.inputBuffer.size(), c.sourceFile);
  if (n == 0) return false;  // end of file and read errors both end the input
  c.input = c.inputBuffer.data();
  c.inputEnd = c.input + n;
  return true;
}

inline int nextByte(LzssContext& c) {
  if (c.input == c.inputEnd && !refill(c)) return -1;
  return *c.input++;
}

// Hands bytes to the destination; a short write clears the success flag and
// every later call fails.
bool sinkWrite(LzssContext& c, const unsigned char* data, std::size_t n) {
  if (!c.ok) return false;
  if (n == 0) return true;
  std::size_t taken = 0;
  switch (c.sink) {
    case LzssContext::Sink::File:
      taken = std::fwrite(data, 1, n, c.destFile);
      break;
    case LzssContext::Sink::Memory: {
      std::size_t room = c.destCapacity - static_cast<std::size_t>(c.totalWritten);
      taken = std::min(room, n);
      if (taken) std::memcpy(c.destData + c.totalWritten, data, taken);
      break;
    }
    case LzssContext::Sink::String: {
      std::size_t room = c.destCapacity - c.destString->size();
      taken = std::min(room, n);
      c.destString->append(reinterpret_cast<const char*>(data), taken);
      break;
    }
    case LzssContext::Sink::None:
      break;
  }
  c.totalWritten += taken;
  if (taken != n) c.ok = false;
  return c.ok;
}

bool flushOutput(LzssContext& c) {
  bool good = sinkWrite(c, c.outputBuffer.data(), c.outputCount);
  c.outputCount = 0;
  return good;
}

// Encoder output: the 8192-byte buffer is written out when it is full.
bool putBytes(LzssContext& c, const unsigned char* data, std::size_t n) {
  if (!c.ok) return false;
  if (c.outputCount + n > c.outputBuffer.size() && !flushOutput(c)) return false;
  std::memcpy(c.outputBuffer.data() + c.outputCount, data, n);
  c.outputCount += n;
  return true;
}

// Number of equal leading bytes of the 18-byte strings at a and b, whose first
// bytes are known to be equal (1..18).
inline int commonPrefix(const unsigned char* a, const unsigned char* b) {
  if constexpr (std::endian::native == std::endian::little) {
    for (int i = 1; i < kLzssMaxMatch - 1; i += 8) {
      std::uint64_t x, y;
      std::memcpy(&x, a + i, 8);
      std::memcpy(&y, b + i, 8);
      if (std::uint64_t d = x ^ y) return i + std::countr_zero(d) / 8;
    }
    return a[kLzssMaxMatch - 1] == b[kLzssMaxMatch - 1] ? kLzssMaxMatch : kLzssMaxMatch - 1;
  } else {
    int i = 1;
    while (i < kLzssMaxMatch && a[i] == b[i]) ++i;
    return i;
  }
}

}  // namespace

LzssContext::LzssContext() {
  std::memset(ring, ' ', sizeof ring);
  std::fill(std::begin(parent), std::end(parent), kLzssNoNode);
  std::fill(std::begin(smaller), std::end(smaller), kLzssNoNode);
  std::fill(std::begin(greater), std::end(greater), kLzssNoNode);
}

void LzssContext::useFileSource(std::FILE* file) {
  sourceFile = file;
  inputBuffer.assign(kLzssBufferSize, 0);
  input = inputEnd = inputBuffer.data();
}

void LzssContext::useMemorySource(const void* data, std::size_t size) {
  sourceFile = nullptr;
  input = static_cast<const unsigned char*>(data);
  inputEnd = input + size;
}

void LzssContext::useFileDestination(std::FILE* file) {
  sink = Sink::File;
  destFile = file;
}

void LzssContext::useMemoryDestination(void* data, std::size_t capacity) {
  sink = Sink::Memory;
  destData = static_cast<unsigned char*>(data);
  destCapacity = capacity;
}

void LzssContext::useStringDestination(std::string* out, std::size_t limit) {
  sink = Sink::String;
  destString = out;
  destCapacity = std::max(limit, out->size());
}

void LzssInsertString(LzssContext& c, int r) {
  const unsigned char* key = &c.ring[r];
  int cmp = 1;
  int p = kRootBase + key[0];
  int bestLength = 0, bestPosition = c.matchPosition;  // in registers during the walk
  c.greater[r] = c.smaller[r] = kLzssNoNode;
  for (;;) {
    std::uint16_t* slot = cmp >= 0 ? &c.greater[p] : &c.smaller[p];
    if (*slot == kLzssNoNode) {
      *slot = static_cast<std::uint16_t>(r);
      c.parent[r] = static_cast<std::uint16_t>(p);
      c.matchPosition = static_cast<std::uint16_t>(bestPosition);
      c.matchLength = static_cast<std::uint16_t>(bestLength);
      return;
    }
    p = *slot;
    int i = commonPrefix(key, &c.ring[p]);
    cmp = i < kLzssMaxMatch ? int(key[i]) - int(c.ring[p + i]) : 0;
    if (i > bestLength) {
      bestPosition = p;
      bestLength = i;
      if (i >= kLzssMaxMatch) break;
    }
  }
  c.matchPosition = static_cast<std::uint16_t>(bestPosition);
  c.matchLength = static_cast<std::uint16_t>(bestLength);
  // An older string equal in all 18 bytes gives its place to r.
  c.parent[r] = c.parent[p];
  c.smaller[r] = c.smaller[p];
  c.greater[r] = c.greater[p];
  c.parent[c.smaller[p]] = static_cast<std::uint16_t>(r);
  c.parent[c.greater[p]] = static_cast<std::uint16_t>(r);
  if (c.greater[c.parent[p]] == p)
    c.greater[c.parent[p]] = static_cast<std::uint16_t>(r);
  else
    c.smaller[c.parent[p]] = static_cast<std::uint16_t>(r);
  c.parent[p] = kLzssNoNode;
}

void LzssRemoveString(LzssContext& c, int p) {
  if (c.parent[p] == kLzssNoNode) return;
  int q;
  if (c.greater[p] == kLzssNoNode) {
    q = c.smaller[p];
  } else if (c.smaller[p] == kLzssNoNode) {
    q = c.greater[p];
  } else {
    q = c.smaller[p];
    if (c.greater[q] != kLzssNoNode) {
      do q = c.greater[q]; while (c.greater[q] != kLzssNoNode);
      c.greater[c.parent[q]] = c.smaller[q];
      c.parent[c.smaller[q]] = c.parent[q];
      c.smaller[q] = c.smaller[p];
      c.parent[c.smaller[p]] = static_cast<std::uint16_t>(q);
    }
    c.greater[q] = c.greater[p];
    c.parent[c.greater[p]] = static_cast<std::uint16_t>(q);
  }
  c.parent[q] = c.parent[p];
  if (c.greater[c.parent[p]] == p)
    c.greater[c.parent[p]] = static_cast<std::uint16_t>(q);
  else
    c.smaller[c.parent[p]] = static_cast<std::uint16_t>(q);
  c.parent[p] = kLzssNoNode;
}

std::int64_t LzssEncodeStream(LzssContext& c) {
  c.outputBuffer.assign(kLzssBufferSize, 0);
  c.outputCount = 0;
  for (int i = kRootBase; i < kRootBase + 256; ++i) c.greater[i] = kLzssNoNode;
  for (int i = 0; i < kLzssRingSize; ++i) c.parent[i] = kLzssNoNode;

  int s = 0;
  int r = kLzssStartPosition;
  int len = 0;
  for (int ch; len < kLzssMaxMatch && (ch = nextByte(c)) >= 0; ++len)
    c.ring[r + len] = static_cast<unsigned char>(ch);
  if (len == 0) return 0;

  // The blanks in front of r serve as dictionary from the first byte on.
  for (int i = 1; i <= kLzssMaxMatch; ++i) LzssInsertString(c, r - i);
  LzssInsertString(c, r);

  unsigned char group[1 + 2 * 8];
  int groupLength = 1;
  unsigned mask = 1;
  group[0] = 0;
  std::int64_t count = 0;
  do {
    if (c.matchLength > len) c.matchLength = static_cast<std::uint16_t>(len);
    if (c.matchLength <= kLzssThreshold) {
      c.matchLength = 1;
      group[0] |= static_cast<unsigned char>(mask);
      group[groupLength++] = c.ring[r];
    } else {
      group[groupLength++] = static_cast<unsigned char>(c.matchPosition & 0xFF);
      group[groupLength++] = static_cast<unsigned char>(((c.matchPosition >> 4) & 0xF0) |
                                                        (c.matchLength - (kLzssThreshold + 1)));
    }
    mask <<= 1;
    if (mask == 0x100) {
      if (!putBytes(c, group, groupLength)) return -1;
      count += groupLength;
      group[0] = 0;
      groupLength = 1;
      mask = 1;
    }
    int last = c.matchLength;
    int i = 0;
    for (int ch; i < last && (ch = nextByte(c)) >= 0; ++i) {
      LzssRemoveString(c, s);
      c.ring[s] = static_cast<unsigned char>(ch);
      if (s < kLzssMaxMatch - 1) c.ring[s + kLzssRingSize] = static_cast<unsigned char>(ch);
      s = (s + 1) & kRingMask;
      r = (r + 1) & kRingMask;
      LzssInsertString(c, r);
    }
    for (; i < last; ++i) {
      LzssRemoveString(c, s);
      s = (s + 1) & kRingMask;
      r = (r + 1) & kRingMask;
      if (--len) LzssInsertString(c, r);
    }
  } while (len > 0);

  if (groupLength > 1) {
    if (!putBytes(c, group, groupLength)) return -1;
    count += groupLength;
  }
  if (!flushOutput(c)) return -1;
  return count;
}

namespace {

// Copies a reference of length len from distance d (1..2048) behind out;
// bytes may be written up to 18 places past out + len.
inline void copyReference(unsigned char* out, std::size_t d, unsigned len) {
  const unsigned char* from = out - d;
  if (d >= kLzssMaxMatch) {
    std::memcpy(out, from, 16);
    out[16] = from[16];
    out[17] = from[17];
  } else {
    // The source reaches the bytes being produced: repeat them one by one.
    for (unsigned k = 0; k < len; ++k) out[k] = from[k];
  }
}

inline std::size_t referenceDistance(unsigned r, unsigned b0, unsigned b1) {
  unsigned position = (b0 | ((b1 & 0xF0u) << 4)) & kRingMask;  // the top bit of b1 drops out
  unsigned d = (r - position) & kRingMask;
  return d == 0 ? kLzssRingSize : d;  // position r holds the byte written 2048 steps ago
}

}  // namespace

bool LzssDecodeStream(LzssContext& c) {
  c.outputBuffer.assign(kWindowSize, ' ');
  unsigned char* win = c.outputBuffer.data();
  std::size_t pos = kLzssRingSize;
  unsigned r = kLzssStartPosition;  // ring position of the next output byte (taken mod 2048)

  auto writeOut = [&]() {
    bool good = sinkWrite(c, win + kLzssRingSize, pos - kLzssRingSize);
    std::memmove(win, win + pos - kLzssRingSize, kLzssRingSize);
    pos = kLzssRingSize;
    return good;
  };

  for (;;) {
    if (pos >= kLzssRingSize + kLzssBufferSize && !writeOut()) return false;

    if (c.inputEnd - c.input >= 1 + 2 * 8) {
      // A whole group is in the buffer: decode it without end checks.
      const unsigned char* in = c.input;
      unsigned flags = *in++;
      for (int item = 0; item < 8; ++item, flags >>= 1) {
        if (flags & 1) {
          win[pos++] = *in++;
          ++r;
        } else {
          unsigned b0 = in[0], b1 = in[1];
          in += 2;
          unsigned len = (b1 & 0x0F) + 3;
          copyReference(win + pos, referenceDistance(r, b0, b1), len);
          pos += len;
          r += len;
        }
      }
      c.input = in;
      continue;
    }

    // Near the end of the buffered input: byte by byte, refilling as needed.
    int flagByte = nextByte(c);
    if (flagByte < 0) break;
    bool ended = false;
    for (int item = 0; item < 8 && !ended; ++item, flagByte >>= 1) {
      int b0 = nextByte(c);
      if (b0 < 0) { ended = true; break; }
      if (flagByte & 1) {
        win[pos++] = static_cast<unsigned char>(b0);
        ++r;
        continue;
      }
      int b1 = nextByte(c);
      if (b1 < 0) { ended = true; break; }  // a reference cut after its first byte adds nothing
      unsigned len = (unsigned(b1) & 0x0F) + 3;
      copyReference(win + pos, referenceDistance(r, unsigned(b0), unsigned(b1)), len);
      pos += len;
      r += len;
    }
    if (ended) break;
  }
  return writeOut();
}

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr openFile(const std::string& path, const char* mode) {
  FilePtr f(openStream(path, mode));
  // Our own 8192-byte buffers do the buffering; a write failure shows at once.
  if (f) std::setvbuf(f.get(), nullptr, _IONBF, 0);
  return f;
}

// The destination is replaced in one step by whatever the stream produced (a failed decode leaves a short or
// empty file, as before); only a failure to write keeps the old file.
bool commitFile(FileReplacement& f, bool good) {
  return f.commit() && good;
}

std::FILE* unbuffered(FileReplacement& f) {
  std::FILE* s = f.stream();
  // Our own 8192-byte buffers do the buffering; a write failure shows at once.
  if (s) std::setvbuf(s, nullptr, _IONBF, 0);
  return s;
}

void putLength(unsigned char* out, std::uint64_t size) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(size >> (8 * i));
}

}  // namespace

bool LzssCompressFile(const std::string& source, const std::string& destination) {
  if (source.empty() || destination.empty()) return false;
  FilePtr src = openFile(source, "rb");
  if (!src) return false;
  FileReplacement out(destination);
  std::FILE* dst = unbuffered(out);
  if (!dst) return false;
  if (fseeko(src.get(), 0, SEEK_END) != 0) return commitFile(out, false);
  off_t size = ftello(src.get());
  if (size < 0 || fseeko(src.get(), 0, SEEK_SET) != 0 || ftello(src.get()) != 0) return commitFile(out, false);
  unsigned char length[4];
  putLength(length, static_cast<std::uint64_t>(size));
  if (std::fwrite(length, 1, 4, dst) != 4) return false;

  auto ctx = std::make_unique<LzssContext>();
  ctx->useFileSource(src.get());
  ctx->useFileDestination(dst);
  bool good = LzssEncodeStream(*ctx) != -1;
  // A source that could not be read to its end (a folder, a failing disk)
  // would leave a stream whose length field promises data it lacks.
  good = good && !std::ferror(src.get());
  return commitFile(out, good);
}

bool LzssDecompressFile(const std::string& source, const std::string& destination) {
  if (source.empty() || destination.empty()) return false;
  FilePtr src = openFile(source, "rb");
  if (!src) return false;
  FileReplacement out(destination);
  std::FILE* dst = unbuffered(out);
  if (!dst) return false;
  // A file shorter than its length field is no stream: the destination is left empty.
  if (fseeko(src.get(), 0, SEEK_END) != 0 || ftello(src.get()) < 4) return commitFile(out, false);
  if (fseeko(src.get(), 4, SEEK_SET) != 0 || ftello(src.get()) != 4) return commitFile(out, false);

  auto ctx = std::make_unique<LzssContext>();
  ctx->useFileSource(src.get());
  ctx->useFileDestination(dst);
  bool good = LzssDecodeStream(*ctx);
  return commitFile(out, good);
}

std::optional<std::string> lzssCompress(std::string_view data) {
  std::string out(4, '\0');
  putLength(reinterpret_cast<unsigned char*>(out.data()), data.size());
  auto ctx = std::make_unique<LzssContext>();
  ctx->useMemorySource(data.data(), data.size());
  ctx->useStringDestination(&out, SIZE_MAX);
  if (LzssEncodeStream(*ctx) < 0) return std::nullopt;
  return out;
}

std::optional<std::string> lzssDecompress(std::string_view stream, std::size_t limit) {
  if (stream.size() < 4) return std::nullopt;
  // The length field is a hint only; no stream can give more than 9 bytes
  // for each of its bytes, which bounds what is reserved.
  std::uint64_t hint = 0;
  for (int i = 0; i < 4; ++i) hint |= std::uint64_t(static_cast<unsigned char>(stream[i])) << (8 * i);
  std::string out;
  out.reserve(std::min<std::uint64_t>({hint, limit, 9 * std::uint64_t(stream.size())}));
  auto ctx = std::make_unique<LzssContext>();
  ctx->useMemorySource(stream.data() + 4, stream.size() - 4);
  ctx->useStringDestination(&out, limit);
  if (!LzssDecodeStream(*ctx)) return std::nullopt;
  return out;
}

bool lzssDecompressToFile(std::string_view stream, const std::string& destination) {
  if (destination.empty()) return false;
  // Members go to the scratch folder, which need not outlive a restart: no flush to the disk.
  FileReplacement out(destination, 0644, false);
  std::FILE* dst = unbuffered(out);
  if (!dst) return false;
  if (stream.size() < 4) return commitFile(out, false);
  auto ctx = std::make_unique<LzssContext>();
  ctx->useMemorySource(stream.data() + 4, stream.size() - 4);
  ctx->useFileDestination(dst);
  bool good = LzssDecodeStream(*ctx);
  return commitFile(out, good);
}

}  // namespace tsr
