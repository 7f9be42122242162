// A reference LZSS decoder written straight from the stream definition, for tests and the fuzzer to compare with.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace tsr::testing_lzss {

/// Decodes LZSS data (the stream without its 4 length bytes); at2047 is the start content of ring position 2047.
inline std::string ringDecode(std::string_view data, unsigned char at2047 = ' ') {
  unsigned char ring[2048];
  std::fill(ring, ring + 2047, ' ');
  ring[2047] = at2047;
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
      ring[r] = static_cast<unsigned char>(c);
      r = (r + 1) % 2048;
      continue;
    }
    if (i >= data.size()) break;
    unsigned d = static_cast<unsigned char>(data[i++]);
    unsigned p = c | ((d & 0xF0) << 4), len = (d & 0x0F) + 3;
    for (unsigned k = 0; k < len; ++k) {
      unsigned char x = ring[(p + k) % 2048];
      out.push_back(static_cast<char>(x));
      ring[r] = x;
      r = (r + 1) % 2048;
    }
  }
  return out;
}

} // namespace tsr::testing_lzss
