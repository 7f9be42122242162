// Any bytes as LZSS data must decode without fault, exactly as the plain ring
// decoder does; any bytes must survive compression and decompression.
#include "common/lzss.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string ringDecode(std::string_view data) {
  unsigned char ring[2048];
  std::fill(ring, ring + 2048, ' ');
  unsigned r = 2030, flags = 0;
  std::string out;
  size_t i = 0;
  for (;;) {
    flags >>= 1;
    if ((flags & 0x100) == 0) {
      if (i >= data.size()) break;
      flags = static_cast<unsigned char>(data[i++]) | 0xFF00;
    }
    if (i >= data.size()) break;
    unsigned c = static_cast<unsigned char>(data[i++]);
    if (flags & 1) {
      out.push_back(static_cast<char>(c));
      ring[r++ % 2048] = static_cast<unsigned char>(c);
      continue;
    }
    if (i >= data.size()) break;
    unsigned d = static_cast<unsigned char>(data[i++]);
    unsigned p = c | ((d & 0xF0) << 4), len = (d & 0x0F) + 3;
    for (unsigned k = 0; k < len; ++k) {
      unsigned char x = ring[(p + k) % 2048];
      out.push_back(static_cast<char>(x));
      ring[r++ % 2048] = x;
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string expected = ringDecode(input);

  // As LZSS data behind a length field, with a bound that may cut it.
  std::string stream = std::string(4, '\0') + std::string(input);
  const std::size_t limit = size * 3;
  auto decoded = tsr::lzssDecompress(stream, limit);
  if (decoded ? *decoded != expected : expected.size() <= limit) std::abort();
  if (auto whole = tsr::lzssDecompress(stream, SIZE_MAX); !whole || *whole != expected) std::abort();

  auto packed = tsr::lzssCompress(input);
  if (!packed) std::abort();
  auto back = tsr::lzssDecompress(*packed, size);
  if (!back || *back != input) std::abort();
  return 0;
}
