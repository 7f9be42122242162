#include "common/arh_archive.h"

#include <bzlib.h>
#include "platform/testing/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using namespace tsr;
using namespace tsr::testing_files;

namespace {

std::string container(std::string_view directory, std::string_view data) {
  std::string n = std::to_string(directory.size());
  return std::string(8 - n.size(), ' ') + n + std::string(directory) + std::string(data);
}

std::string packed(std::string_view data) {
  std::string out;
  EXPECT_EQ(bz2Compress(data, out), BZ_OK);
  return out;
}

// The name field of an in-memory item: 19 characters, blank padded.
std::string memoryItem(std::string_view name, std::string_view content) {
  std::string field(name);
  field.resize(19, ' ');
  return "~" + field + std::string(content);
}

class ArhArchive : public testing::Test {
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
  std::string archive(std::string_view bytes) const {
    writeAll(root_ / "a.mtd", bytes);
    return path("a.mtd");
  }

  TempFolder temp_{"tsr_arh"};
  fs::path root_ = temp_.path();
};

}  // namespace

TEST_F(ArhArchive, SameHeaderAndDirectoryAsTheMergeWriter) {
  writeAll(root_ / "pic.png", "PNGDATA");
  writeAll(root_ / "testd", "questions");
  ASSERT_TRUE(MERGEFILE(path("m.pcg"), {path("pic.png"), path("testd")}, false, std::string("bank")));
  EXPECT_EQ(CREATEARHFILE(path("a.mtd"), {path("pic.png"), memoryItem("testd", "questions")}, false,
                          std::string("bank")),
            "0");
  EXPECT_EQ(readAll(root_ / "a.mtd"), readAll(root_ / "m.pcg"));
  EXPECT_EQ(readAll(root_ / "a.mtd"), "      25CMNT#4^pic.png#7^testd#9^bankPNGDATAquestions");
}

TEST_F(ArhArchive, InMemoryItemNames) {
  std::string exactly20 = memoryItem(" spaced ", "");
  ASSERT_EQ(exactly20.size(), 20u);
  EXPECT_EQ(CREATEARHFILE(path("a.mtd"), {exactly20, "~short  ", memoryItem("x", " content ")}, false), "0");
  EXPECT_EQ(readAll(root_ / "a.mtd"), "      29CMNT#1^spaced#0^~short#0^x#9^  content ");
  EXPECT_EQ(LISTFILEARH(path("a.mtd")), (std::vector<std::string>{"spaced", "~short", "x"}));
}

TEST_F(ArhArchive, CompressedMembersRoundTrip) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "\xC2\xEE\xEF\xF0\xEE\xF1 " + std::to_string(i) + "\r\n";
  writeAll(root_ / "media.bin", std::string("\0\x1A\xFF", 3));
  EXPECT_EQ(CREATEARHFILE(path("a.mtd"), {memoryItem("testd", text), path("media.bin"), memoryItem("empty", "")},
                          true, std::string("c")),
            "0");
  EXPECT_EQ(FILEFROMARH(path("a.mtd")), "c");  // the comment is never compressed
  ArhMember m = STRFROMARH(path("a.mtd"), "testd", true);
  EXPECT_TRUE(m.ok());
  EXPECT_TRUE(m.data == text);
  EXPECT_EQ(STRFROMARH(path("a.mtd"), "testd", false).data, packed(text));

  EXPECT_EQ(FILEFROMARH(path("a.mtd"), std::nullopt, true, outFolder()), "0");
  EXPECT_EQ(outFiles(), (std::vector<std::string>{"empty", "media.bin", "testd"}));
  EXPECT_EQ(readAll(root_ / "out" / "media.bin"), std::string("\0\x1A\xFF", 3));
  EXPECT_EQ(readAll(root_ / "out" / "empty"), "");
}

TEST_F(ArhArchive, MemberOfSizeZeroReadAsBzip2IsEmpty) {
  std::string p = archive(container("CMNT#1^z#0^", " "));
  ArhMember m = STRFROMARH(p, "z", true);
  EXPECT_TRUE(m.ok());
  EXPECT_EQ(m.data, "");
  EXPECT_EQ(FILEFROMARH(p, std::nullopt, true, outFolder()), "0");
  EXPECT_EQ(outFiles(), (std::vector<std::string>{"z"}));
}

TEST_F(ArhArchive, RefusalFailureAndDataAreDistinct) {
  std::string good = packed("fine");
  std::string p = archive(container("CMNT#1^a#" + std::to_string(good.size()) + "^bad#4^e#0^", " " + good + "junk"));
  ArhMember none = STRFROMARH(p, "nothing", false);
  EXPECT_FALSE(none.found);
  ArhMember empty = STRFROMARH(p, "e", false);
  EXPECT_TRUE(empty.ok());
  EXPECT_EQ(empty.data, "");
  ArhMember bad = STRFROMARH(p, "bad", true);
  EXPECT_TRUE(bad.found);
  EXPECT_EQ(bad.code, BZ_DATA_ERROR_MAGIC);
  EXPECT_EQ(bad.text(), "-5");

  // Extraction stops at the failing member; what came before stays.
  EXPECT_EQ(FILEFROMARH(p, std::vector<std::string>{"a", "bad", "e"}, true, outFolder()), "-5");
  EXPECT_EQ(outFiles(), (std::vector<std::string>{"a"}));
  EXPECT_EQ(readAll(root_ / "out" / "a"), "fine");
}

TEST_F(ArhArchive, Bzip2StreamRules) {
  std::string out;
  std::string stream = packed("payload");
  EXPECT_EQ(bz2Decompress("", out), BZ_OK);
  EXPECT_EQ(out, "");
  EXPECT_EQ(bz2Decompress(stream + "trailing garbage", out), BZ_OK);
  EXPECT_EQ(out, "payload");
  EXPECT_EQ(bz2Decompress(stream.substr(0, stream.size() - 3), out), BZ_UNEXPECTED_EOF);
  EXPECT_EQ(bz2Decompress(stream.substr(0, 10), out), BZ_UNEXPECTED_EOF);
  std::string corrupt = stream;
  corrupt[20] ^= 0x55;
  EXPECT_LT(bz2Decompress(corrupt, out), 0);
}

TEST_F(ArhArchive, DecompressionIsBounded) {
  // 10 MB of zeros packs into a few dozen bytes: a small bomb.
  std::string bomb = packed(std::string(10 << 20, '\0'));
  ASSERT_LT(bomb.size(), 200u);
  std::string out;
  EXPECT_EQ(bz2Decompress(bomb, out, 1 << 20), BZ_MEM_ERROR);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(bz2Decompress(bomb, out, 10 << 20), BZ_OK);
  EXPECT_EQ(out.size(), size_t{10} << 20);
  EXPECT_EQ(bz2Decompress(bomb, out, (10 << 20) - 1), BZ_MEM_ERROR);
}

TEST_F(ArhArchive, LookupListAndComment) {
  std::string p = archive(container("CMNT#2^testdata#1^testd#1^testc#1^", "cmXYZ"));
  EXPECT_EQ(STRFROMARH(p, "testd", false).data, "X");  // the earlier, longer name
  EXPECT_EQ(STRFROMARH(p, "", false).data, "cm");
  EXPECT_FALSE(STRFROMARH(p, "TESTC", false).found);
  EXPECT_EQ(LISTFILEARH(p), (std::vector<std::string>{"testdata", "testd", "testc"}));

  std::string only = archive(container("CMNT#1^", " "));
  EXPECT_TRUE(LISTFILEARH(only).empty());
  EXPECT_EQ(FILEFROMARH(only), " ");

  std::string refused = archive("        CMNT#1^ ");
  EXPECT_EQ(FILEFROMARH(refused), std::nullopt);
  EXPECT_TRUE(LISTFILEARH(refused).empty());
  EXPECT_FALSE(STRFROMARH(refused, "", false).found);
  EXPECT_EQ(FILEFROMARH(refused, std::nullopt, false, outFolder()), "0");
  EXPECT_TRUE(outFiles().empty());
  EXPECT_EQ(FILEFROMARH(path("missing.mtd")), std::nullopt);
}

TEST_F(ArhArchive, DirectoryReaderStartsAtTheHandlePosition) {
  std::string p = archive(container("CMNT#1^m#2^", " ab"));
  std::FILE* f = std::fopen(p.c_str(), "rb");
  auto entries = READDESCRARH(f);
  std::fclose(f);
  std::vector<ContainerEntry> expected = {{"CMNT", 19, 1}, {"m", 20, 2}};
  EXPECT_EQ(entries, expected);
}

TEST_F(ArhArchive, UnsafeNamesAndOversizedItems) {
  const std::string directory = "CMNT#1^../up#1^a/b#1^D:x#1^big#999999^ok#2^";
  std::string p = archive(container(directory, " xyzOK"));
  EXPECT_EQ(FILEFROMARH(p, std::nullopt, false, outFolder()), "0");
  EXPECT_EQ(outFiles(), (std::vector<std::string>{"big", "ok"}));
  EXPECT_FALSE(fs::exists(root_ / "up"));
  // Larger than the whole file: cut short, its blanks reaching as far behind
  // the end as the file is long; "ok" behind it lies beyond that reach.
  const std::size_t fileSize = 8 + directory.size() + 6;
  const ArhMember big = STRFROMARH(p, "big", false);
  EXPECT_TRUE(big.found);
  EXPECT_TRUE(big.cutShort);
  EXPECT_EQ(big.data, "OK" + std::string(fileSize, ' '));
  EXPECT_EQ(readAll(root_ / "out" / "big"), big.data);
  EXPECT_EQ(readAll(root_ / "out" / "ok"), "");
  EXPECT_FALSE(STRFROMARH(p, "D:x", false).cutShort);
  EXPECT_EQ(STRFROMARH(p, "../up", false).data, "x");  // reading a name in memory is harmless
}

TEST_F(ArhArchive, WriterFailsCleanly) {
  writeAll(root_ / "a.mtd", "old");
  EXPECT_EQ(CREATEARHFILE(path("a.mtd"), {memoryItem("x", "1"), path("missing")}, false), "-6");
  EXPECT_EQ(readAll(root_ / "a.mtd"), "");
  EXPECT_EQ(CREATEARHFILE(path("a.mtd"), {memoryItem("x#y", "1")}, true), "-2");
  EXPECT_EQ(CREATEARHFILE(path("a.mtd"), {memoryItem("", "1")}, false), "-2");
  EXPECT_EQ(CREATEARHFILE(path("no/dir/a.mtd"), {memoryItem("x", "1")}, false), "-6");
  EXPECT_EQ(readAll(root_ / "a.mtd"), "");
}

TEST(ByteMasking, ExampleAndSwappedMarkers) {
  const std::string m1A = "<1A1>", m00 = "<000>";
  std::string data("\x00\x1A\x41", 3);
  std::string masked = MASKBINDATA(data, m1A, m00);
  EXPECT_EQ(masked, "<000><1A1>A");
  EXPECT_EQ(masked.size(), 11u);
  EXPECT_EQ(UNMASKBINDATA(masked, m1A, m00), data);
  EXPECT_EQ(UNMASKBINDATA(masked, m00, m1A), std::string("\x1A\x00\x41", 3));
}

TEST(ByteMasking, TextsEqualToMarkersBecomeBytes) {
  EXPECT_EQ(UNMASKBINDATA("a<1A1>b<000><000>", "<1A1>", "<000>"), std::string("a\x1A" "b\0\0", 5));
  EXPECT_EQ(UNMASKBINDATA("<1A<1A1>1>", "<1A1>", "<000>"), "<1A\x1A" "1>");  // left to right, no overlap
  EXPECT_EQ(MASKBINDATA("plain text", "<1A1>", "<000>"), "plain text");
  EXPECT_EQ(UNMASKBINDATA("plain text", "<1A1>", "<000>"), "plain text");
  EXPECT_EQ(UNMASKBINDATA("abc", "", ""), "abc");

  std::string all;
  for (int round = 0; round < 3; ++round)
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(UNMASKBINDATA(MASKBINDATA(all, "\x01MK1A", "\x01MK00"), "\x01MK1A", "\x01MK00").size(), all.size());
  EXPECT_EQ(UNMASKBINDATA(MASKBINDATA(all, "\x01MK1A", "\x01MK00"), "\x01MK1A", "\x01MK00"), all);
}
