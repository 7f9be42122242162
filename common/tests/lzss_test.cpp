#include "common/lzss.h"

#include "common/tests/ring_decoder.h"
#include "platform/testing/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>

namespace fs = std::filesystem;
using namespace tsr;
using namespace tsr::testing_files;
using tsr::testing_lzss::ringDecode;

namespace {

// Text lines, table-like records and random bytes: something like the members.
std::string mixedData(size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s;
  const char* words[] = {"course ", "speed ", "bearing ", "target ", "\xCA\xF3\xF0\xF1 ", "12.5 ", "\r\n"};
  while (s.size() < size) {
    switch (rng() % 3) {
      case 0:
        for (int k = 0; k < 20; ++k) s += words[rng() % std::size(words)];
        break;
      case 1:
        for (int k = 0; k < 10; ++k) s += " " + std::to_string(rng() % 360) + std::string(6, ' ') + "N";
        break;
      default:
        for (int k = 0; k < 64; ++k) s.push_back(static_cast<char>(rng()));
    }
  }
  s.resize(size);
  return s;
}

}  // namespace

struct StreamExample {
  std::string input;
  std::string stream;
};

TEST(LzssStream, ByteExamples) {
  const StreamExample examples[] = {
      {"", bytes({0, 0, 0, 0})},
      {"A", bytes({1, 0, 0, 0, 0x01, 0x41})},
      {std::string(18, ' '), bytes({0x12, 0, 0, 0, 0x00, 0xDC, 0x7F})},
      {std::string(10, 'a'), bytes({0x0A, 0, 0, 0, 0x01, 0x61, 0xEE, 0x76})},
      {"abababab", bytes({0x08, 0, 0, 0, 0x03, 0x61, 0x62, 0xEE, 0x73})},
  };
  TempFolder dir("tsr_lzss");
  for (const auto& e : examples) {
    SCOPED_TRACE(testing::PrintToString(e.input));
    EXPECT_EQ(lzssCompress(e.input), e.stream);
    EXPECT_EQ(lzssDecompress(e.stream, 1 << 20), e.input);

    writeAll(dir / "in", e.input);
    ASSERT_TRUE(LzssCompressFile((dir / "in").string(), (dir / "packed").string()));
    EXPECT_EQ(readAll(dir / "packed"), e.stream);
    ASSERT_TRUE(LzssDecompressFile((dir / "packed").string(), (dir / "out").string()));
    EXPECT_EQ(readAll(dir / "out"), e.input);
  }
}

TEST(LzssStream, RoundTrips) {
  std::vector<std::string> inputs = {"", "x", "xy", "xyz", std::string(2047, 'q'), std::string(2048, ' '),
                                     std::string(5000, '\0')};
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  inputs.push_back(all + all + all);
  inputs.push_back(mixedData(3 << 20, 1));
  for (size_t n = 1; n < 40; ++n) inputs.push_back(mixedData(n, static_cast<unsigned>(n)));
  for (const auto& in : inputs) {
    SCOPED_TRACE(in.size());
    auto packed = lzssCompress(in);
    ASSERT_TRUE(packed);
    EXPECT_EQ(lzssDecompress(*packed, in.size()), in);
    EXPECT_EQ(ringDecode(std::string_view(*packed).substr(4), ' '), in);
  }
}

TEST(LzssStream, MultiMegabyteFileRoundTripMatchesMemory) {
  TempFolder dir("tsr_lzss");
  std::string data = mixedData(5 << 20, 7);
  writeAll(dir / "in", data);
  ASSERT_TRUE(LzssCompressFile((dir / "in").string(), (dir / "packed").string()));
  std::string packed = readAll(dir / "packed");
  EXPECT_EQ(packed, lzssCompress(data));
  EXPECT_LT(packed.size(), data.size());
  ASSERT_TRUE(LzssDecompressFile((dir / "packed").string(), (dir / "out").string()));
  EXPECT_TRUE(readAll(dir / "out") == data);
}

TEST(LzssStream, EncoderNeverDependsOnRingPosition2047) {
  // Short inputs are where the encoder looks at position 2047 and the mirror
  // bytes; its streams must decode the same whatever 2047 starts with.
  std::mt19937 rng(3);
  for (int round = 0; round < 2000; ++round) {
    size_t n = rng() % 60;
    std::string in;
    const char alphabet[] = {' ', ' ', 'a', 'b', '\0'};
    for (size_t k = 0; k < n; ++k) in.push_back(alphabet[rng() % 5]);
    std::string packed = *lzssCompress(in);
    ASSERT_EQ(ringDecode(std::string_view(packed).substr(4), 0x00), in) << round;
    ASSERT_EQ(ringDecode(std::string_view(packed).substr(4), 0xFF), in) << round;
  }
}

struct DecodeCase {
  const char* what;
  std::string stream;
  std::string output;
};

TEST(LzssStream, DecoderEdgeCases) {
  const DecodeCase cases[] = {
      {"exactly the length field", bytes({0, 0, 0, 0}), ""},
      {"cut after the first byte of a reference", bytes({9, 0, 0, 0, 0x01, 0x61, 0xEE}), "a"},
      {"flag byte with nothing behind", bytes({8, 0, 0, 0, 0xFF, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 0xFF}),
       "abcdefgh"},
      {"trailing flag byte alone", bytes({0, 0, 0, 0, 0xFF}), ""},
      {"top bit of b1 ignored", bytes({0, 0, 0, 0, 0x01, 0x61, 0xEE, 0xF6}), std::string(10, 'a')},
      {"length field disagrees", bytes({0xFF, 0xFF, 0, 0, 0x01, 0x41}), "A"},
  };
  TempFolder dir("tsr_lzss");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lzssDecompress(c.stream, 1000), c.output);
    EXPECT_EQ(ringDecode(std::string_view(c.stream).substr(4), ' '), c.output);
    writeAll(dir / "s", c.stream);
    EXPECT_TRUE(LzssDecompressFile((dir / "s").string(), (dir / "o").string()));
    EXPECT_EQ(readAll(dir / "o"), c.output);
  }
}

TEST(LzssStream, ReferencesReachTheWholeRing) {
  // 2048 literals fill the ring; then a reference to every position of it,
  // the write position itself (the oldest byte) included.
  std::string stream(4, '\0'), expected;
  for (int i = 0; i < 2048; ++i) {
    if (i % 8 == 0) stream.push_back('\xFF');
    stream.push_back(static_cast<char>(i % 251));
  }
  for (int k = 0; k < 2048; ++k) {
    int p = (2030 + k) % 2048;
    if (k % 8 == 0) stream.push_back('\0');
    stream.push_back(static_cast<char>(p & 0xFF));
    stream.push_back(static_cast<char>(((p >> 4) & 0xF0) | (p % 16)));
  }
  std::string data = stream.substr(4);
  std::string out = ringDecode(data, ' ');
  ASSERT_EQ(out.substr(0, 3), bytes({0, 1, 2}));
  EXPECT_EQ(lzssDecompress(stream, 1 << 20), out);
  // The first reference, to the write position, copies the oldest bytes.
  EXPECT_EQ(out.substr(2048, 17), out.substr(0, 17));
}

TEST(LzssStream, ShortStreamIsRefused) {
  TempFolder dir("tsr_lzss");
  EXPECT_FALSE(lzssDecompress(bytes({1, 0, 0}), 100));
  writeAll(dir / "s", bytes({1, 0}));
  writeAll(dir / "o", "old");
  EXPECT_FALSE(LzssDecompressFile((dir / "s").string(), (dir / "o").string()));
  EXPECT_EQ(readAll(dir / "o"), "");
}

TEST(LzssStream, OutputBoundsMakeTheRunFail) {
  std::string in = mixedData(20000, 5);
  std::string packed = *lzssCompress(in);
  EXPECT_FALSE(lzssDecompress(packed, in.size() - 1));
  EXPECT_TRUE(lzssDecompress(packed, in.size()));

  // Memory block of fixed capacity, both directions.
  std::vector<unsigned char> block(100);
  auto ctx = std::make_unique<LzssContext>();
  ctx->useMemorySource(packed.data() + 4, packed.size() - 4);
  ctx->useMemoryDestination(block.data(), block.size());
  EXPECT_FALSE(LzssDecodeStream(*ctx));
  EXPECT_EQ(ctx->written(), 100u);
  EXPECT_EQ(std::string(block.begin(), block.end()), in.substr(0, 100));

  ctx = std::make_unique<LzssContext>();
  ctx->useMemorySource(in.data(), in.size());
  ctx->useMemoryDestination(block.data(), block.size());
  EXPECT_EQ(LzssEncodeStream(*ctx), -1);

  std::vector<unsigned char> big(packed.size());
  ctx = std::make_unique<LzssContext>();
  ctx->useMemorySource(in.data(), in.size());
  ctx->useMemoryDestination(big.data(), big.size());
  EXPECT_EQ(LzssEncodeStream(*ctx), static_cast<std::int64_t>(packed.size() - 4));
  EXPECT_EQ(std::string(big.begin(), big.begin() + (packed.size() - 4)), packed.substr(4));
}

TEST(LzssFiles, FailuresReportFalse) {
  TempFolder dir("tsr_lzss");
  writeAll(dir / "in", mixedData(30000, 2));
  std::string in = (dir / "in").string();
  EXPECT_FALSE(LzssCompressFile("", (dir / "x").string()));
  EXPECT_FALSE(LzssCompressFile(in, ""));
  EXPECT_FALSE(LzssDecompressFile("", in));

  writeAll(dir / "keep", "untouched");
  EXPECT_FALSE(LzssCompressFile((dir / "missing").string(), (dir / "keep").string()));
  EXPECT_EQ(readAll(dir / "keep"), "untouched");
  EXPECT_FALSE(LzssCompressFile(in, (dir / "no" / "such" / "dir").string()));
  fs::create_directories(dir / "folder");
  EXPECT_FALSE(LzssCompressFile((dir / "folder").string(), (dir / "x").string()));  // cannot be read

  if (fs::exists("/dev/full")) {
    EXPECT_FALSE(LzssCompressFile(in, "/dev/full"));
    ASSERT_TRUE(LzssCompressFile(in, (dir / "packed").string()));
    EXPECT_FALSE(LzssDecompressFile((dir / "packed").string(), "/dev/full"));
  }
}
