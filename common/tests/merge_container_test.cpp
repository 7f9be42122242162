#include "common/merge_container.h"

#include "common/lzss.h"

#include "platform/testing/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using namespace tsr;
using namespace tsr::testing_files;

namespace {

// A container as bytes: the header spelled as given, then directory and data.
std::string crafted(std::string_view header, std::string_view directory, std::string_view data) {
  return std::string(header) + std::string(directory) + std::string(data);
}

std::string rightAligned(size_t n) {
  std::string s = std::to_string(n);
  return std::string(8 - s.size(), ' ') + s;
}

std::string container(std::string_view directory, std::string_view data) {
  return crafted(rightAligned(directory.size()), directory, data);
}

class MergeContainer : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(root_.empty());
    fs::create_directories(root_ / "out");
  }

  std::string path(const std::string& name) const { return (root_ / name).string(); }
  std::string outFolder() const { return (root_ / "out").string() + "/"; }
  std::vector<std::string> outFiles() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(root_ / "out")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string writeContainerFile(std::string_view bytes) const {
    writeAll(root_ / "c.pcg", bytes);
    return path("c.pcg");
  }

  TempFolder temp_{"tsr_merge"};
  fs::path root_ = temp_.path();
};

}  // namespace

TEST_F(MergeContainer, WriterLayoutAndReaderOffsets) {
  writeAll(root_ / "a.txt", "hello");
  writeAll(root_ / "Empty.Bin", "");
  ASSERT_TRUE(MERGEFILE(path("c.pcg"), {path("a.txt"), path("Empty.Bin")}, false, std::string("Cm")));
  const std::string directory = "CMNT#2^a.txt#5^Empty.Bin#0^";
  EXPECT_EQ(readAll(root_ / "c.pcg"), "      27" + directory + "Cmhello");

  std::FILE* f = std::fopen(path("c.pcg").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  auto entries = READDESCR(f, 27);
  std::fclose(f);
  std::vector<ContainerEntry> expected = {{"CMNT", 35, 2}, {"a.txt", 37, 5}, {"Empty.Bin", 42, 0}};
  EXPECT_EQ(entries, expected);

  EXPECT_EQ(EXTRFILE(path("c.pcg")), "Cm");
  EXPECT_EQ(EXTRFILE(path("c.pcg"), std::nullopt, false, outFolder()), "");
  EXPECT_EQ(outFiles(), (std::vector<std::string>{"Empty.Bin", "a.txt"}));
  EXPECT_EQ(readAll(root_ / "out" / "a.txt"), "hello");
  EXPECT_EQ(readAll(root_ / "out" / "Empty.Bin"), "");
}

TEST_F(MergeContainer, DirectoryParsing) {
  // "^^" is one cut; a size without digits is 0; a row without "#" is all name.
  auto entries = parseContainerDirectory("^a#5^^b#x^c^d#007z^", 19);
  std::vector<ContainerEntry> expected = {{"a", 27, 5}, {"b", 32, 0}, {"c", 32, 0}, {"d", 32, 7}};
  EXPECT_EQ(entries, expected);
  EXPECT_TRUE(parseContainerDirectory("^^^", 3).empty());
}

TEST_F(MergeContainer, HeaderFormsReadTheSameLength) {
  for (std::string_view header : {"      57", "57      ", "00000057", "   57abc"})
    EXPECT_EQ(containerDirectoryLength(header), 57u) << header;
  for (std::string_view header : {"        ", "+57     ", "", "x"})
    EXPECT_EQ(containerDirectoryLength(header), 0u) << header;

  const std::string directory = "CMNT#3^m#2^";
  for (std::string header : {rightAligned(11), std::string("11      "), std::string("00000011")}) {
    std::string p = writeContainerFile(crafted(header, directory, "abcXY"));
    EXPECT_EQ(EXTRFILE(p), "abc") << header;
    EXTRFILE(p, std::vector<std::string>{"m"}, false, outFolder());
    EXPECT_EQ(readAll(root_ / "out" / "m"), "XY") << header;
  }
}

TEST_F(MergeContainer, EmptyListAndComments) {
  ASSERT_TRUE(MERGEFILE(path("c.pcg"), {}, false));
  EXPECT_EQ(readAll(root_ / "c.pcg"), "       7CMNT#1^ ");
  EXPECT_EQ(EXTRFILE(path("c.pcg")), " ");
  EXPECT_EQ(EXTRFILE(path("c.pcg"), std::nullopt, true, outFolder()), "");
  EXPECT_TRUE(outFiles().empty());

  ASSERT_TRUE(MERGEFILE(path("c.pcg"), {}, false, std::string()));
  auto comment = EXTRFILE(path("c.pcg"));
  ASSERT_TRUE(comment.has_value());  // an empty comment is a value
  EXPECT_EQ(*comment, "");
}

TEST_F(MergeContainer, FilesWithoutDirectoryAreRefused) {
  EXPECT_EQ(EXTRFILE(path("missing.pcg")), std::nullopt);
  const std::string refused[] = {"", "       0CMNT#1^ ", "abcdefgh", "       3^^^", "     999", "      1"};
  for (const auto& bytes : refused) {
    std::string p = writeContainerFile(bytes);
    EXPECT_EQ(EXTRFILE(p), std::nullopt) << bytes;
    EXPECT_EQ(EXTRFILE(p, std::nullopt, false, outFolder()), "");
    EXPECT_EQ(EXTRFILE(p, std::vector<std::string>{""}, false, outFolder()), "");
    EXPECT_TRUE(outFiles().empty()) << bytes;
  }
}

TEST_F(MergeContainer, LookupByPrefix) {
  std::string p = writeContainerFile(container("CMNT#1^abc.erc#3^ab#2^Zed#1^", "!11122z"));
  EXTRFILE(p, std::vector<std::string>{"ab", "z", "Z", "nothing"}, false, outFolder());
  // "ab" finds the longer, earlier "abc.erc" and writes under that stored name;
  // case counts, so "z" finds nothing; a name without entry is skipped.
  EXPECT_EQ(outFiles(), (std::vector<std::string>{"Zed", "abc.erc"}));
  EXPECT_EQ(readAll(root_ / "out" / "abc.erc"), "111");

  // An empty request finds the comment entry.
  EXTRFILE(p, std::vector<std::string>{""}, false, outFolder());
  EXPECT_EQ(readAll(root_ / "out" / "CMNT"), "!");
}

TEST_F(MergeContainer, CompressedRoundTripLeavesNoScratchFile) {
  std::string big;
  for (int i = 0; i < 20000; ++i) big += "line " + std::to_string(i % 97) + "\r\n";
  writeAll(root_ / "x.erc", big);
  writeAll(root_ / "x.cel", "schedule");
  writeAll(root_ / "zero", "");
  fs::path cwd = fs::current_path();
  fs::current_path(root_);
  ASSERT_TRUE(MERGEFILE(path("c.pcg"), {path("x.erc"), path("x.cel"), path("zero")}, true, std::string("d")));
  EXPECT_FALSE(fs::exists(root_ / "compr.tmp"));  // made in memory
  fs::current_path(cwd);

  std::FILE* f = std::fopen(path("c.pcg").c_str(), "rb");
  char header[8];
  ASSERT_EQ(std::fread(header, 1, 8, f), 8u);
  auto entries = READDESCR(f, containerDirectoryLength(std::string_view(header, 8)));
  std::fclose(f);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[1].size, lzssCompress(big)->size());
  EXPECT_EQ(entries[3].size, 4u);

  writeAll(root_ / "out" / "compr.tmp", "left over");
  writeAll(root_ / "out" / "x.cel", "old content that is longer");
  EXPECT_EQ(EXTRFILE(path("c.pcg"), std::nullopt, true, outFolder()), "");
  EXPECT_EQ(outFiles(), (std::vector<std::string>{"x.cel", "x.erc", "zero"}));
  EXPECT_TRUE(readAll(root_ / "out" / "x.erc") == big);
  EXPECT_EQ(readAll(root_ / "out" / "x.cel"), "schedule");
  EXPECT_EQ(readAll(root_ / "out" / "zero"), "");
}

TEST_F(MergeContainer, ScratchNameNeverSurvives) {
  std::string p = writeContainerFile(container("CMNT#1^compr.tmp#2^", " ab"));
  EXTRFILE(p, std::nullopt, false, outFolder());
  EXPECT_TRUE(outFiles().empty());
}

TEST_F(MergeContainer, BrokenCompressedMemberLeavesShortFile) {
  // Three bytes cannot hold the length field; the next member still comes out.
  std::string good = *lzssCompress("fine");
  std::string p = writeContainerFile(container("CMNT#1^bad#3^ok#" + std::to_string(good.size()) + "^",
                                               " xyz" + good));
  EXTRFILE(p, std::nullopt, true, outFolder());
  EXPECT_EQ(readAll(root_ / "out" / "bad"), "");
  EXPECT_EQ(readAll(root_ / "out" / "ok"), "fine");
}

TEST_F(MergeContainer, ItemCutShortIsPaddedWithBlanks) {
  std::string p = writeContainerFile(container("CMNT#2^a#3^b#6^c#4^", "CCaaab"));
  EXTRFILE(p, std::nullopt, false, outFolder());
  EXPECT_EQ(readAll(root_ / "out" / "a"), "aaa");
  EXPECT_EQ(readAll(root_ / "out" / "b"), "b     ");
  EXPECT_EQ(readAll(root_ / "out" / "c"), "    ");  // wholly behind the end
  std::string q = writeContainerFile(container("CMNT#9^", "abc"));
  EXPECT_EQ(EXTRFILE(q), "abc      ");
}

TEST_F(MergeContainer, SizesBeyondTheWholeFilePadOnlyAsFarAsTheFileIsLong) {
  // A recorded size beyond the whole file is still an item cut short: its
  // bytes, then blanks, but never more blanks behind the end than the file
  // has bytes, so no reader holds or writes what the file cannot back.
  const std::string directory = "CMNT#1^huge#99999999999^ok#2^next#1^";
  std::string p = writeContainerFile(container(directory, " xy"));
  const std::uint64_t fileSize = 8 + directory.size() + 3;
  EXTRFILE(p, std::nullopt, false, outFolder());
  EXPECT_EQ(outFiles(), (std::vector<std::string>{"huge", "next", "ok"}));
  EXPECT_EQ(readAll(root_ / "out" / "huge"), "xy" + std::string(fileSize, ' '));
  // Behind the huge one the items lie beyond the blanks' reach: empty.
  EXPECT_EQ(readAll(root_ / "out" / "ok"), "");

  std::string q = writeContainerFile(container("CMNT#123456789012345678901234567890^", "x"));
  EXPECT_EQ(EXTRFILE(q), "x" + std::string(8 + 36 + 1, ' '));

  // A directory length far beyond the file reads what the file has.
  std::string r = writeContainerFile(crafted("99999999", "CMNT#2^m#1^", "abc"));
  std::FILE* f = std::fopen(r.c_str(), "rb");
  auto entries = READDESCR(f, 99999999);
  bool cutShort = false;
  EXPECT_EQ(readContainerItem(f, entries[0], &cutShort), "");  // starts beyond twice the file's size
  EXPECT_TRUE(cutShort);
  std::fclose(f);
  ASSERT_EQ(entries.size(), 3u);  // the data behind read as directory too
  EXPECT_EQ(entries[2].name, "abc");
  EXPECT_EQ(entries[0].offset, 100000007u);
  EXPECT_EQ(EXTRFILE(r), "");
}

TEST_F(MergeContainer, ReadingAnItemTellsWhetherItWasCutShort) {
  // Offsets from 8 + 19; the file holds 27 + 5 bytes.
  std::string p = writeContainerFile(container("CMNT#2^a#2^b#3^c#9^", "CCaab"));
  std::FILE* f = std::fopen(p.c_str(), "rb");
  auto entries = READDESCR(f, 19);
  struct Case { size_t entry; const char* data; bool cutShort; };
  const Case cases[] = {{0, "CC", false}, {1, "aa", false}, {2, "b  ", true}, {3, "         ", true}};
  for (const Case& c : cases) {
    bool cut = !c.cutShort;
    EXPECT_EQ(readContainerItem(f, entries[c.entry], &cut), c.data) << c.entry;
    EXPECT_EQ(cut, c.cutShort) << c.entry;
  }
  std::fclose(f);
}

TEST(ContainerIndex, FindsWhatAPassOverTheDirectoryFinds) {
  // Longer names ahead of shorter ones, repeats, the comment entry and the
  // empty name: the first entry in directory order whose name begins with
  // the one asked for.
  std::vector<ContainerEntry> entries;
  for (const char* n : {"CMNT", "abc", "ab", "a", "b", "ab", "ba", "a.gif", "A", "abd"})
    entries.push_back({n, entries.size(), 1});
  const ContainerIndex index(entries);
  struct Case { const char* name; int entry; };  // -1: none
  const Case cases[] = {{"", 0}, {"a", 1}, {"ab", 1}, {"abc", 1}, {"abd", 9}, {"abcd", -1}, {"a.", 7},
                        {"b", 4}, {"ba", 6}, {"A", 8}, {"CM", 0}, {"CMNT", 0}, {"c", -1}, {"\xff", -1}};
  for (const Case& c : cases) {
    const ContainerEntry* found = index.find(c.name);
    EXPECT_EQ(found, findContainerEntry(entries, c.name)) << c.name;
    EXPECT_EQ(found ? found - entries.data() : -1, c.entry) << c.name;
  }
  EXPECT_EQ(ContainerIndex(std::vector<ContainerEntry>{}).find(""), nullptr);

  // Random directories over a small alphabet, so that prefixes meet often.
  unsigned x = 7;
  auto next = [&x] { return (x = x * 1103515245u + 12345u) >> 16; };
  auto word = [&] {
    std::string w(next() % 4, 'a');
    for (char& ch : w) ch = static_cast<char>('a' + next() % 3);
    return w;
  };
  for (int round = 0; round < 300; ++round) {
    std::vector<ContainerEntry> random;
    for (unsigned i = 0, n = next() % 30; i < n; ++i) random.push_back({word(), i, 0});
    const ContainerIndex randomIndex(random);
    for (int q = 0; q < 30; ++q) {
      const std::string name = word();
      ASSERT_EQ(randomIndex.find(name), findContainerEntry(random, name)) << round << " " << name;
    }
  }
}

TEST_F(MergeContainer, EveryMemberIsWrittenOnceWhateverTheRequests) {
  // "a" finds the longer "ab" standing first; the second "ab" entry is never
  // found; asking twice writes once and the file holds the first entry.
  std::string p = writeContainerFile(container("CMNT#1^ab#1^a#1^ab#1^b#1^", " 1234"));
  EXTRFILE(p, std::vector<std::string>{"a", "ab", "b", "a", "b"}, false, outFolder());
  EXPECT_EQ(outFiles(), (std::vector<std::string>{"ab", "b"}));
  EXPECT_EQ(readAll(root_ / "out" / "ab"), "1");
  EXPECT_EQ(readAll(root_ / "out" / "b"), "4");
  fs::remove_all(root_ / "out");
  fs::create_directories(root_ / "out");
  // Without names every entry's name is asked for, with the same outcome:
  // the stored "a" is found by no name, as the longer "ab" stands before it.
  EXTRFILE(p, std::nullopt, false, outFolder());
  EXPECT_EQ(outFiles(), (std::vector<std::string>{"ab", "b"}));
  EXPECT_EQ(readAll(root_ / "out" / "ab"), "1");
}

TEST_F(MergeContainer, CensusCountsMembersAndTellsAFileCutShort) {
  struct Case { std::string bytes; std::optional<std::size_t> members; bool cutShort; };
  const Case cases[] = {
      {container("CMNT#1^a#0^b#2^", " bb"), 2, false},
      {container("CMNT#1^a#0^b#2^", " b"), 2, true},
      {container("CMNT#1^a#0^b#2^", " bbb"), 2, false},  // bytes behind the last member are not missing
      {container("CMNT#1^^^a#0^^", " "), 1, false},    // empty pieces are no entries
      {container("CMNT#1^", " "), 0, false},
      {container("CMNT#1^huge#99999999999999999999999^", " "), 1, true},
      {crafted("99999999", "CMNT#1^a#1^b", ""), 2, true},  // the directory as far as the file goes
      {container("^^", ""), std::nullopt, false},
      {crafted("       0", "CMNT#1^", " "), std::nullopt, false},
      {"short", std::nullopt, false},
  };
  for (const Case& c : cases) {
    const auto census = containerCensus(writeContainerFile(c.bytes));
    ASSERT_EQ(census.has_value(), c.members.has_value()) << c.bytes;
    if (!census) continue;
    EXPECT_EQ(census->members, *c.members) << c.bytes;
    EXPECT_EQ(census->cutShort(), c.cutShort) << c.bytes;
    EXPECT_EQ(census->fileSize, c.bytes.size());
  }
  EXPECT_EQ(containerCensus(path("no such file")), std::nullopt);
}

TEST_F(MergeContainer, UnsafeMemberNamesAreNeverWritten) {
  fs::create_directories(root_ / "out" / "sub");
  const std::string names[] = {"../evil", "..", "sub/x", "sub\\x", "C:x", "a:b", "ctl\x01", "tab\tname",
                               "del\x7F", ""};
  std::string directory = "CMNT#1^";
  std::string data = " ";
  for (const auto& n : names) {
    directory += n + "#1^";
    data += "E";
  }
  directory += "safe.txt#2^";
  data += "ok";
  std::string p = writeContainerFile(container(directory, data));
  for (bool compressed : {true, false}) {
    EXTRFILE(p, std::nullopt, compressed, outFolder());
    std::vector<std::string> asked(std::begin(names), std::end(names) - 1);
    asked.push_back("safe");
    EXTRFILE(p, asked, compressed, outFolder());
  }
  // The member stored without a name is looked up by its (empty) name, which
  // finds the comment entry: that is the file "CMNT", inside the folder.
  EXPECT_EQ(outFiles(), (std::vector<std::string>{"CMNT", "safe.txt", "sub"}));
  EXPECT_TRUE(fs::is_empty(root_ / "out" / "sub"));
  EXPECT_FALSE(fs::exists(root_ / "evil"));
  EXPECT_EQ(readAll(root_ / "out" / "safe.txt"), "ok");
}

TEST_F(MergeContainer, WriterFailsCleanly) {
  writeAll(root_ / "a", "data");
  writeAll(root_ / "c.pcg", "old container");
  EXPECT_FALSE(MERGEFILE(path("c.pcg"), {path("a"), path("missing")}, false));
  EXPECT_EQ(readAll(root_ / "c.pcg"), "");  // nothing recorded for data it does not hold
  EXPECT_EQ(EXTRFILE(path("c.pcg")), std::nullopt);

  writeAll(root_ / "we#ird", "x");
  EXPECT_FALSE(MERGEFILE(path("c.pcg"), {path("we#ird")}, true));
  fs::create_directories(root_ / "folder");
  EXPECT_FALSE(MERGEFILE(path("c.pcg"), {path("folder")}, false));
  EXPECT_FALSE(MERGEFILE(path("no/such/dir/c.pcg"), {path("a")}, false));
  if (fs::exists("/dev/full")) {
    EXPECT_FALSE(MERGEFILE("/dev/full", {path("a")}, false));
  }
}
