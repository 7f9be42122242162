#include "knowledge_test/tests/bank_fixture.h"

#include "common/arh_archive.h"
#include "platform/cp1251.h"

#include <gtest/gtest.h>

using namespace tsr;
using namespace tsr::testing_bank;
using namespace tsr::testing_files;

namespace {

struct TagCase {
    std::string text;
    int mode;
    std::string want;
};

TEST(ExtrTagHtml, BlocksBetweenTheFirstTwoCopies) {
    const std::string T = "[T]";
    const std::vector<TagCase> cases = {
        {"a" + T + " b " + T + "c", 1, "b"},
        {T + T + "b" + T, 1, T + "b"},  // the copy right behind the opening one is passed over
        {"a" + T + "b", 1, ""},
        {"abc", 1, ""},
        {T + "\r\n\t x y \r\n" + T, 1, "x y \r\n"},  // leading white space goes, only blanks at the end
        {T + "<p>Hello</p>\r\n<b>you</b>" + T, 0, "Helloyou"},
        {T + "<i>a > b c</i>" + T, 0, "a > b c"},
        {T + "a <b c" + T, 0, "a <b c"},
        {T + "<p>x</p>" + T, 5, "<p>x</p>"},
    };
    for (const auto& c : cases) EXPECT_EQ(EXTRTAGHTML(T, c.text, c.mode), c.want) << c.text;
}

TEST(QuestionLines, SplitAtCrLfOutsideQuotes) {
    EXPECT_EQ(splitQuestionLines("a\r\nb\r\nc").size(), 3u);
    EXPECT_EQ(splitQuestionLines("a\r\nb\r\nc\r\n"), (std::vector<std::string>{"a", "b", "c", ""}));
    EXPECT_EQ(splitQuestionLines(""), (std::vector<std::string>{""}));
    EXPECT_EQ(splitQuestionLines("a\r\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(splitQuestionLines("x'y\r\nz\r\nw'v\r\nq"), (std::vector<std::string>{"x'y\r\nz\r\nw'v", "q"}));
    EXPECT_EQ(splitQuestionLines("x\"y\r\n'z\"\r\nq"), (std::vector<std::string>{"x\"y\r\n'z\"", "q"}));
    EXPECT_EQ(splitQuestionLines("a'b\r\nc"), (std::vector<std::string>{"a'b\r\nc"}));  // never closed
    EXPECT_EQ(splitQuestionLines("a\nb\rc").size(), 1u);
}

TEST(QuestionLines, StopAfterOneMoreThanTheLimit) {
    std::string many;
    for (int i = 0; i < 100; ++i) many += "\r\n";
    EXPECT_EQ(splitQuestionLines(many, 10).size(), 11u);
}

TEST(QuestionLines, FieldsAreStretchesBetweenBars) {
    const std::string line = "5|2|7|1| |0100|a.wav|p.bmp";
    const std::vector<std::string> want = {"5", "2", "7", "1", " ", "0100", "a.wav", "p.bmp", ""};
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(questionLineField(line, k), want[k - 1]) << k;
    EXPECT_EQ(questionLineField("|5||2|||7", 3), "7");
    EXPECT_EQ(questionLineField("5|2|7|1||0100|a.wav|p.bmp", 5), "0100");
    EXPECT_EQ(questionLineField("", 1), "");
}

TEST(QuestionLines, LeadingNumbers) {
    const std::vector<std::pair<std::string, double>> cases = {
        {"12", 12}, {"  7abc", 7}, {"-3", -3}, {"+4", 4}, {"1.5.2", 1.5}, {"abc", 0}, {"", 0},
        {"-", 0},   {".", 0},      {" .5", 0.5}, {"0100", 100}, {"\t5", 0},
    };
    for (const auto& [text, want] : cases) EXPECT_DOUBLE_EQ(leadingNumber(text), want) << text;
}

class LoadTest : public BankFixture {};

TEST_F(LoadTest, FillsTheTableWritesPageAndMedia) {
    writeAll(app() / "a.png", "PNG");
    writeBank("5|2|7|1| |0100|a.wav|p.bmp\r\n1|1|1|2| |10", "<style>x</style>[DESCR] <p>About</p> [DESCR][QUE5]five[QUE5]",
              {(app() / "a.png").string()});
    ASSERT_TRUE(load().ok);
    EXPECT_EQ(state.KOLQUETEST, 2);
    EXPECT_EQ(state.TEXTTEST, "ESCR] <p>About</p> [DESCR][QUE5]five[QUE5]");  // p + 1 characters dropped
    EXPECT_EQ(scratchFiles(), (std::vector<std::string>{"a.png", "sh.html"}));
    EXPECT_EQ(readAll(scratch() / "a.png"), "PNG");
    EXPECT_EQ(readAll(scratch() / "sh.html"),
              std::string(CHTMLHEAD) + "<style>x</style>" + CHTMLBODY + "<p>About</p>" + CHTMLEND);

    Table* t = table(kQuestionAlias);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->recCount(), 2u);
    t->go(1);
    EXPECT_EQ(num(*t, "Q_NUM"), 5);
    EXPECT_EQ(num(*t, "Q_SECT"), 2);
    EXPECT_EQ(num(*t, "Q_NUMSECT"), 7);
    EXPECT_EQ(num(*t, "Q_BALL"), 1);
    EXPECT_EQ(txt(*t, "A_TYPE"), " ");
    EXPECT_EQ(txt(*t, "A_TRUE").substr(0, 5), "0100 ");
    EXPECT_EQ(txt(*t, "F_WAVE").substr(0, 6), "a.wav ");
    EXPECT_EQ(txt(*t, "F_PLAN").substr(0, 6), "p.bmp ");
    EXPECT_EQ(num(*t, "SELECT_"), 1);
    EXPECT_EQ(num(*t, "TYPE_OTVET"), 0);
    EXPECT_EQ(t->fieldCount(), 16);
}

TEST_F(LoadTest, AFinalCrLfGivesAnEmptyQuestion) {
    writeBank("1|1|1|1| |10\r\n2|1|2|1| |10\r\n3|1|3|1| |10\r\n", "[DESCR]d[DESCR]");
    ASSERT_TRUE(load().ok);
    EXPECT_EQ(state.KOLQUETEST, 4);
    Table* t = table(kQuestionAlias);
    t->go(4);
    EXPECT_EQ(num(*t, "Q_NUM"), 0);
    EXPECT_EQ(txt(*t, "A_TRUE"), std::string(1000, ' '));
    EXPECT_EQ(num(*t, "SELECT_"), 1);
}

TEST_F(LoadTest, AMissingFifthFieldShiftsTheRest) {
    writeBank("5|2|7|1||0100|a.wav|p.bmp", "");
    ASSERT_TRUE(load().ok);
    Table* t = table(kQuestionAlias);
    t->goTop();
    EXPECT_EQ(txt(*t, "A_TYPE"), "0");
    EXPECT_EQ(txt(*t, "A_TRUE").substr(0, 6), "a.wav ");
    EXPECT_EQ(txt(*t, "F_WAVE").substr(0, 6), "p.bmp ");
}

TEST_F(LoadTest, PagesWithoutDescription) {
    writeBank("1|1|1|1| |1", "<style>s</style>[QUE1]q[QUE1]");
    ASSERT_TRUE(load().ok);
    EXPECT_EQ(readAll(scratch() / "sh.html"), std::string(CHTMLHEAD) + CHTMLBODY + CHTMLEND);
    EXPECT_EQ(state.TEXTTEST, "style>s</style>[QUE1]q[QUE1]");  // the first character dropped
}

TEST_F(LoadTest, LongTextsAreCutToTheirFields) {
    writeBank("1|1|1|1| |" + std::string(1200, '1') + "|" + std::string(40, 'w'), "");
    ASSERT_TRUE(load().ok);
    Table* t = table(kQuestionAlias);
    t->goTop();
    EXPECT_EQ(txt(*t, "A_TRUE"), std::string(1000, '1'));
    EXPECT_EQ(txt(*t, "F_WAVE"), std::string(30, 'w'));
}

TEST_F(LoadTest, MissingBankWritesNothing) {
    LoadOutcome out = load();
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(out.missing);
    EXPECT_EQ(cp1251ToUtf8(out.message), "Отсутствует файл теста Korvane.mtd");
    EXPECT_EQ(table(kQuestionAlias), nullptr);
    EXPECT_TRUE(scratchFiles().empty());
}

TEST_F(LoadTest, MemberNamesNeverLeaveTheScratchFolder) {
    std::string d = *maskedMember("1|1|1|1| |1", kTestdMarker1A, kTestdMarker00);
    std::string c = *maskedMember("", kTestcMarker1A, kTestcMarker00);
    // Written by the container writer directly: the archive writer would not store these names.
    ASSERT_TRUE(writeContainer(bankPath(), " ",
                               {{"testd", d}, {"testc", c}, {"../evil.txt", "x"}, {"/tmp/abs.txt", "y"}, {"ok.txt", "z"}}));
    ASSERT_TRUE(load().ok);
    EXPECT_EQ(scratchFiles(), (std::vector<std::string>{"ok.txt", "sh.html"}));
    EXPECT_FALSE(fs::exists(folder_.path() / "evil.txt"));
}

// A damaged bank is refused with a message, leaving no question table.
struct DamageCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> members;
    const char* reason;
};

class DamagedBank : public BankFixture, public ::testing::WithParamInterface<int> {};

std::vector<DamageCase> damageCases() {
    const std::string d = *maskedMember("1|1|1|1| |1", kTestdMarker1A, kTestdMarker00);
    const std::string c = *maskedMember("[DESCR]x[DESCR]", kTestcMarker1A, kTestcMarker00);
    // Masked with testc's markers: testd's unmasking leaves them in the stream.
    std::string noise;
    for (unsigned i = 0, x = 1; i < 2000; ++i) noise.push_back(static_cast<char>((x = x * 1103515245u + 12345u) >> 24));
    const std::string dWrongMarkers = *maskedMember("1|1|1|1| |1" + noise, kTestcMarker1A, kTestcMarker00);
    std::string raw;
    bz2Compress("1|1|1|1| |1", raw);
    std::string truncated = d.substr(0, d.size() / 2);
    return {
        {"no testd", {{"testc", c}}, "нет раздела testd"},
        {"no testc", {{"testd", d}}, "нет раздела testc"},
        {"not bzip2", {{"testd", "plain text"}, {"testc", c}}, "раздел testd не распаковывается"},
        {"cut short", {{"testd", truncated}, {"testc", c}}, "раздел testd не распаковывается"},
        {"wrong markers", {{"testd", dWrongMarkers}, {"testc", c}}, "раздел testd не распаковывается"},
        {"number too wide", {{"testd", *maskedMember("10000|1|1|1| |1", kTestdMarker1A, kTestdMarker00)}, {"testc", c}},
         "число вне допустимых пределов в строке вопросов 1"},
        {"section too wide", {{"testd", *maskedMember("1|1|1|1| |1\r\n2|100|1|1| |1", kTestdMarker1A, kTestdMarker00)}, {"testc", c}},
         "в строке вопросов 2"},
    };
}

TEST_P(DamagedBank, IsRefusedCleanly) {
    const DamageCase c = damageCases()[static_cast<std::size_t>(GetParam())];
    ASSERT_TRUE(writeContainer(bankPath(), " ", c.members)) << c.what;
    LoadOutcome out = load();
    EXPECT_FALSE(out.ok) << c.what;
    EXPECT_FALSE(out.missing);
    const std::string message = cp1251ToUtf8(out.message);
    EXPECT_EQ(message.rfind("Файл теста Korvane.mtd повреждён: ", 0), 0u) << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << c.what << ": " << message;
    EXPECT_EQ(table(kQuestionAlias), nullptr);
    EXPECT_EQ(state.KOLQUETEST, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedBank, ::testing::Range(0, 7));

// A member that would decompress past its limit (a bzip2 bomb) is refused for its size, not as broken.
TEST_F(LoadTest, AMemberLargerThanItsLimitIsToldAsTooLarge) {
    const std::string d = *maskedMember(std::string(kTestTextLimit + 1, '1'), kTestdMarker1A, kTestdMarker00);
    const std::string c = *maskedMember("[DESCR]x[DESCR]", kTestcMarker1A, kTestcMarker00);
    ASSERT_TRUE(writeContainer(bankPath(), " ", {{"testd", d}, {"testc", c}}));
    LoadOutcome out = load();
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(cp1251ToUtf8(out.message), "Файл теста Korvane.mtd повреждён: раздел testd слишком велик (больше 32 МБ)");
    EXPECT_EQ(table(kQuestionAlias), nullptr);
}

TEST_F(LoadTest, NotAnArchiveAtAll) {
    writeAll(bankPath(), "just some bytes, not an archive");
    LoadOutcome out = load();
    EXPECT_FALSE(out.ok);
    EXPECT_NE(cp1251ToUtf8(out.message).find("нет раздела testd"), std::string::npos);
}

TEST_F(LoadTest, TooManyQuestionLinesAreRefused) {
    std::string lines;
    for (int i = 0; i < 10000; ++i) lines += "\r\n";  // 10001 question lines
    writeBank(lines, "");
    LoadOutcome out = load();
    EXPECT_FALSE(out.ok);
    EXPECT_NE(cp1251ToUtf8(out.message).find("больше 9999 вопросов"), std::string::npos);
    EXPECT_EQ(table(kQuestionAlias), nullptr);
}

// A bank cut short by the end of its file reads on as its directory says,
// blanks standing in for the missing bytes; where that leaves a section
// unusable, the message says the file is cut short, never that a section is
// missing.
TEST_F(LoadTest, ABankCutShortSaysSo) {
    const std::string d = *maskedMember(numberedLines(20), kTestdMarker1A, kTestdMarker00);
    const std::string c = *maskedMember(numberedPages(20), kTestcMarker1A, kTestcMarker00);
    ASSERT_TRUE(writeContainer(bankPath(), " ", {{"testd", d}, {"testc", c}, {"pic.gif", "GIF89a-picture"}}));
    const std::string whole = readAll(bankPath());
    const std::size_t media = whole.size() - 14, pages = media - c.size(), questions = pages - d.size();
    struct Case { const char* what; std::size_t keep; const char* reason; };
    const Case cases[] = {
        {"inside testd", questions + d.size() / 2, "раздел testd не распаковывается"},
        {"inside testc", pages + c.size() / 2, "раздел testc не распаковывается"},
        {"behind testd", pages, "раздел testc не распаковывается"},
        {"inside the directory", 8 + 20, "раздел testd не распаковывается"},
    };
    for (const Case& k : cases) {
        writeAll(bankPath(), whole.substr(0, k.keep));
        const LoadOutcome out = load();
        EXPECT_FALSE(out.ok) << k.what;
        const std::string message = cp1251ToUtf8(out.message);
        EXPECT_EQ(message.rfind("Файл теста Korvane.mtd обрезан: ", 0), 0u) << k.what << ": " << message;
        EXPECT_NE(message.find(k.reason), std::string::npos) << k.what << ": " << message;
        EXPECT_TRUE(scratchFiles().empty()) << k.what;
        EXPECT_EQ(table(kQuestionAlias), nullptr);
    }

    // Cut inside a media file the bank still loads; the picture is padded.
    writeAll(bankPath(), whole.substr(0, media + 5));
    ASSERT_TRUE(load().ok);
    EXPECT_EQ(readAll(scratch() / "pic.gif"), "GIF89" + std::string(9, ' '));
}

TEST_F(LoadTest, ASectionRecordedLargerThanTheWholeFileIsCutShortNotMissing) {
    const std::string d = *maskedMember(numberedLines(20), kTestdMarker1A, kTestdMarker00);
    const std::string directory = "CMNT#1^testd#" + std::to_string(d.size()) + "^testc#987654321^";
    std::string bytes = std::to_string(directory.size());
    bytes = std::string(8 - bytes.size(), ' ') + bytes + directory + " " + d + "{c00}";
    writeAll(bankPath(), bytes);
    const LoadOutcome out = load();
    EXPECT_FALSE(out.ok);
    const std::string message = cp1251ToUtf8(out.message);
    EXPECT_EQ(message, "Файл теста Korvane.mtd обрезан: раздел testc не распаковывается (код -5)") << message;
    EXPECT_TRUE(scratchFiles().empty());
}

TEST_F(LoadTest, ABankOfMoreMembersThanItCanUseIsRefusedBeforeAnythingIsWritten) {
    const std::string d = *maskedMember(numberedLines(20), kTestdMarker1A, kTestdMarker00);
    const std::string c = *maskedMember(numberedPages(20), kTestcMarker1A, kTestcMarker00);
    std::vector<std::pair<std::string, std::string>> members = {{"testd", d}, {"testc", c}};
    for (std::size_t i = 0; members.size() <= kMaxBankMembers; ++i) members.emplace_back("m" + std::to_string(i), "");
    ASSERT_TRUE(writeContainer(bankPath(), " ", members));
    const LoadOutcome out = load();
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(cp1251ToUtf8(out.message), "Файл теста Korvane.mtd не принят: в нём больше 20000 файлов");
    EXPECT_TRUE(scratchFiles().empty());
    EXPECT_EQ(table(kQuestionAlias), nullptr);
}

TEST(BankMasking, MarkersUndoExactlyOnStreamsFullOfMaskedBytes) {
    std::string data;
    for (int i = 0; i < 5000; ++i) data.push_back(static_cast<char>(i * 7 % 256));
    auto masked = maskedMember(data, kTestdMarker1A, kTestdMarker00);
    ASSERT_TRUE(masked);
    EXPECT_EQ(masked->find('\0'), std::string::npos);
    EXPECT_EQ(masked->find('\x1A'), std::string::npos);
    std::string back;
    ASSERT_EQ(bz2Decompress(UNMASKBINDATA(*masked, kTestdMarker1A, kTestdMarker00), back), 0);
    EXPECT_EQ(back, data);
}

}  // namespace
