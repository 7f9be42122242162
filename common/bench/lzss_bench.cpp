// LZSS throughput: our codec against the plain stdio coder of the same
// algorithm, file to file, on a ~10 MB corpus of text and table records.
// Both encoders must give the same bytes and every decoder the corpus back.
#include "common/lzss.h"
#include "plain_lzss.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string makeCorpus(std::size_t size) {
  std::mt19937 rng(2024);
  const char* words[] = {"\xEA\xF3\xF0\xF1",     "\xF1\xEA\xEE\xF0\xEE\xF1\xF2\xFC", "\xEF\xE5\xEB\xE5\xED\xE3",
                         "\xF6\xE5\xEB\xFC",     "\xF0\xE0\xE4\xE0\xF0",             "course",
                         "speed",                "bearing",                          "distance",
                         "manoeuvre",            "target",                           "the",
                         "of",                   "and",                              "\xE8",
                         "\xE2",                 "CPA",                              "TCPA"};
  std::string s;
  s.reserve(size + 4096);
  while (s.size() < size) {
    if (rng() % 2) {  // a paragraph of text
      int n = 40 + static_cast<int>(rng() % 80);
      for (int k = 0; k < n; ++k) {
        s += words[rng() % std::size(words)];
        s += (rng() % 12 == 0) ? ".\r\n" : " ";
      }
    } else {  // table records: fixed-width fields of numbers and codes
      int n = 20 + static_cast<int>(rng() % 40);
      for (int k = 0; k < n; ++k) {
        char row[96];
        std::snprintf(row, sizeof row, " %02u:%02u:%02u%6.1f%5.1f%6.1f%6.2f%-10s%3u",
                      static_cast<unsigned>(rng() % 24), static_cast<unsigned>(rng() % 60),
                      static_cast<unsigned>(rng() % 60), (rng() % 3600) / 10.0, (rng() % 300) / 10.0,
                      (rng() % 3600) / 10.0, (rng() % 2000) / 100.0, words[rng() % 5],
                      static_cast<unsigned>(rng() % 6));
        s += row;
      }
    }
  }
  s.resize(size);
  return s;
}

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct Corpus {
  fs::path dir, plainText, packed, out;
  std::size_t size = 0;

  Corpus() {
    // The files live in memory where the machine allows it: the codecs are
    // measured, not the disk (re-creating a file on ext4 flushes its old data).
    fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    dir = base / ("tsr_lzss_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    plainText = dir / "corpus.txt";
    packed = dir / "corpus.lzs";
    out = dir / "out";
    std::string data = makeCorpus(10'000'000);
    size = data.size();
    std::ofstream(plainText, std::ios::binary).write(data.data(), static_cast<std::streamsize>(size));
    if (!tsr::LzssCompressFile(plainText.string(), packed.string())) std::abort();
    check(data);
  }
  ~Corpus() { fs::remove_all(dir); }

  // Same algorithm, same bytes: otherwise the comparison means nothing.
  void check(const std::string& data) {
    runPlain(plain_lzss::encode, plainText);
    if (readAll(out) != readAll(packed)) std::abort();
    runPlain(plain_lzss::decode, packed);
    if (readAll(out) != data) std::abort();
    if (!tsr::LzssDecompressFile(packed.string(), out.string()) || readAll(out) != data) std::abort();
  }

  void runPlain(void (*coder)(std::FILE*, std::FILE*), const fs::path& from) const {
    std::FILE* in = std::fopen(from.c_str(), "rb");
    std::FILE* o = std::fopen(out.c_str(), "wb");
    coder(in, o);
    std::fclose(o);
    std::fclose(in);
  }
};

const Corpus& corpus() {
  static Corpus c;
  return c;
}

void finish(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpus().size));
  state.counters["ratio"] = static_cast<double>(fs::file_size(corpus().packed)) / corpus().size;
}

void BM_CompressFile_Ours(benchmark::State& state) {
  const Corpus& c = corpus();
  for (auto _ : state) tsr::LzssCompressFile(c.plainText.string(), c.out.string());
  finish(state);
}

void BM_CompressFile_PlainStdio(benchmark::State& state) {
  const Corpus& c = corpus();
  for (auto _ : state) c.runPlain(plain_lzss::encode, c.plainText);
  finish(state);
}

void BM_DecompressFile_Ours(benchmark::State& state) {
  const Corpus& c = corpus();
  for (auto _ : state) tsr::LzssDecompressFile(c.packed.string(), c.out.string());
  finish(state);
}

void BM_DecompressFile_PlainStdio(benchmark::State& state) {
  const Corpus& c = corpus();
  for (auto _ : state) c.runPlain(plain_lzss::decode, c.packed);
  finish(state);
}

void BM_DecompressMemory_Ours(benchmark::State& state) {
  const Corpus& c = corpus();
  std::string stream = readAll(c.packed);
  for (auto _ : state) benchmark::DoNotOptimize(tsr::lzssDecompress(stream, c.size));
  finish(state);
}

void BM_CompressMemory_Ours(benchmark::State& state) {
  const Corpus& c = corpus();
  std::string data = readAll(c.plainText);
  for (auto _ : state) benchmark::DoNotOptimize(tsr::lzssCompress(data));
  finish(state);
}

}  // namespace

// A compression takes over a second: several runs keep one slow one from deciding.
BENCHMARK(BM_CompressFile_Ours)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4);
BENCHMARK(BM_CompressFile_PlainStdio)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4);
BENCHMARK(BM_CompressMemory_Ours)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4);
BENCHMARK(BM_DecompressFile_Ours)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecompressFile_PlainStdio)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecompressMemory_Ours)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
