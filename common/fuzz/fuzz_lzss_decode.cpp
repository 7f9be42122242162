// Any bytes as LZSS data must decode without fault, exactly as the plain ring
// decoder does; any bytes must survive compression and decompression.
#include "common/lzss.h"
#include "common/tests/ring_decoder.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using tsr::testing_lzss::ringDecode;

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
