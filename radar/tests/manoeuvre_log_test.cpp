// Manoeuvre logs: names, table layout, records, clamped values, trailer or deletion, a cut-off log.
#include "radar/manoeuvre_log.h"

#include "platform/dbf_format.h"
#include "platform/table_store.h"
#include "platform/testing/test_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>

namespace tsr {
namespace {

using testing_files::readAll;
using testing_files::TempFolder;
using testing_files::writeAll;

struct StemCase {
    const char* trainee;
    const char* stem;
    // Test names stay printable ASCII.
    friend std::ostream& operator<<(std::ostream& os, const StemCase& c)
    {
        os << "stem ";
        for (const char* p = c.stem; *p; ++p) {
            const auto b = static_cast<unsigned char>(*p);
            if (b >= 0x20 && b < 0x7F) os << *p;
            else os << "%" << std::hex << static_cast<int>(b) << std::dec;
        }
        return os;
    }
};

class LogStem : public ::testing::TestWithParam<StemCase> {};

TEST_P(LogStem, FromTraineeName)
{
    EXPECT_EQ(manoeuvreLogStem(GetParam().trainee), GetParam().stem);
}

INSTANTIATE_TEST_SUITE_P(Cases, LogStem,
                         ::testing::Values(StemCase{"A. B. CADET", "A_B_CADET"},
                                           StemCase{"MATE  ONE", "MATE_ONE"},
                                           StemCase{"MATE   ONE", "MATE__ONE"},
                                           StemCase{"MATE    ONE", "MATE__ONE"},
                                           StemCase{"A/B", "A_B"},
                                           StemCase{"A B", "A_B"},
                                           StemCase{"A. B", "A_B"},
                                           StemCase{"ivanov i.i.", "ivanov_i_i_"},
                                           StemCase{"  PADDED  ", "PADDED"},
                                           StemCase{"../../etc", "____etc"},
                                           StemCase{"..", "_"},
                                           StemCase{"a\\b:c*d?e\"f<g>h|i\tj", "a_b_c_d_e_f_g_h_i_j"},
                                           StemCase{"//", "__"},
                                           StemCase{"\xC8\xE2\xE0\xED\xEE\xE2", "\xC8\xE2\xE0\xED\xEE\xE2"}));

TEST(ManoeuvreLogName, FirstFreeNumberAndRefusalAfter99)
{
    TempFolder dir("tsr_mvr");
    const std::string folder = dir.path().string();
    EXPECT_EQ(manoeuvreLogName(folder, "A. B. CADET"), (dir / "A_B_CADET_01.mvr").string());
    writeAll(dir / "A_B_CADET_01.mvr", "x");
    writeAll(dir / "A_B_CADET_03.mvr", "x");
    EXPECT_EQ(manoeuvreLogName(folder, "A B CADET"), (dir / "A_B_CADET_02.mvr").string());
    for (int k = 1; k <= 99; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "A_B_CADET_%02d.mvr", k);
        writeAll(dir / name, "x");
    }
    EXPECT_FALSE(manoeuvreLogName(folder, "A_B_CADET").has_value());

    RadarState s;
    s.CFIO = "A. B. CADET";
    EXPECT_FALSE(createManoeuvreLog(s, folder));
    EXPECT_TRUE(s.FILEMANEVR.empty());
    EXPECT_EQ(readAll(dir / "A_B_CADET_01.mvr"), "x");   // nothing overwritten
}

class ManoeuvreLogFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.CFIO = "MATE ONE";
        ASSERT_TRUE(createManoeuvreLog(s, dir.path().string())) << lastError();
        path = s.FILEMANEVR;
    }
    void TearDown() override { closeTable(kManoeuvreAlias); }

    void appendRecords(int n)
    {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(appendManoeuvreRecord(s)) << lastError();
    }

    TempFolder dir{"tsr_mvr"};
    RadarState s;
    std::string path;
};

TEST_F(ManoeuvreLogFile, RecordBytesOfTheLiveSample)
{
    s.AMAN[0] = std::string("00:00:12");
    setAmanNumber(s, aman::kOwnCourse, -0.1);
    setAmanNumber(s, aman::kOwnSpeed, 7.25);
    setTargetValue(s, 1, aman::kRow, 123.5);
    setTargetValue(s, 1, aman::kCourse, 45);
    setTargetValue(s, 5, aman::kCourse, 270);
    setTargetValue(s, 5, aman::kCol, 812);
    appendRecords(1);
    const std::string bytes = readAll(path);
    ASSERT_EQ(bytes.size(), 1474u + 201u + 1u);   // valid after every append
    const std::string rec = bytes.substr(1474, 201);
    EXPECT_EQ(rec.substr(0, 1), " ");
    EXPECT_EQ(rec.substr(1, 8), "00:00:12");
    EXPECT_EQ(rec.substr(9, 5), " -0.1");
    EXPECT_EQ(rec.substr(14, 4), " 7.3");
    EXPECT_EQ(rec.substr(18, 5), " 45.0");    // CURS_1
    EXPECT_EQ(rec.substr(45, 4), " 124");     // ROW_1
    EXPECT_EQ(rec.substr(158, 5), "270.0");   // CURS_5
    EXPECT_EQ(rec.substr(189, 4), " 812");    // COL_5
    EXPECT_EQ(rec.substr(193, 8), "        ");   // ROW_0, COL_0 blank
    EXPECT_EQ(static_cast<unsigned char>(bytes.back()), 0x1A);
    EXPECT_EQ(bytes.substr(8, 4), testing_files::bytes({0xC2, 0x05, 0xC9, 0x00}));
}

TEST_F(ManoeuvreLogFile, ValuesBeyondTheirFieldsAreClampedNotLost)
{
    setTargetValue(s, 2, aman::kDistance, 150.0);
    setTargetValue(s, 2, aman::kRelSpeed, 99.95);
    setTargetValue(s, 2, aman::kRow, -1500);
    setTargetValue(s, 2, aman::kCol, 12000);
    setAmanNumber(s, aman::kOwnCourse, 1e6);
    appendRecords(1);
    const std::vector<Value> v = manoeuvreRecordValues(s.AMAN);
    EXPECT_EQ(std::get<double>(v[aman::base(2) + aman::kDistance - 1]), 99.9);
    EXPECT_EQ(std::get<double>(v[aman::base(2) + aman::kRelSpeed - 1]), 99.9);
    EXPECT_EQ(std::get<double>(v[aman::base(2) + aman::kRow - 1]), -999);
    EXPECT_EQ(std::get<double>(v[aman::base(2) + aman::kCol - 1]), 9999);
    EXPECT_EQ(std::get<double>(v[aman::kOwnCourse - 1]), 999.9);
    EXPECT_EQ(table(kManoeuvreAlias)->recCount(), 1u);
}

TEST_F(ManoeuvreLogFile, MoreThanTenRecordsKeepsTheLogWithTrailer)
{
    appendRecords(11);
    EXPECT_EQ(finishManoeuvreLog(s, "Exercise #7"), LogEnd::Kept);
    const std::string bytes = readAll(path);
    const std::string trailer = "#Exercise #7";
    EXPECT_EQ(bytes.size(), 1474u + 201u * 11u + 1u + trailer.size());
    EXPECT_EQ(bytes.substr(bytes.size() - trailer.size()), trailer);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1474 + 201 * 11]), 0x1A);
    EXPECT_TRUE(s.FILEMANEVR.empty());

    ASSERT_TRUE(useTable(path, "CHECK", false));
    EXPECT_EQ(table("CHECK")->recCount(), 11u);
    EXPECT_EQ(table("CHECK")->get("COL_0"), Value(0.0));
    closeTable("CHECK");
}

TEST_F(ManoeuvreLogFile, TenRecordsDeleteTheLogAndFreeItsNumber)
{
    appendRecords(10);
    EXPECT_EQ(finishManoeuvreLog(s, "T"), LogEnd::Deleted);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(manoeuvreLogName(dir.path().string(), s.CFIO), path);
}

TEST_F(ManoeuvreLogFile, SecondRunTakesTheNextNumber)
{
    appendRecords(11);
    finishManoeuvreLog(s, "T");
    ASSERT_TRUE(createManoeuvreLog(s, dir.path().string()));
    EXPECT_EQ(s.FILEMANEVR, (dir / "MATE_ONE_02.mvr").string());
}

TEST_F(ManoeuvreLogFile, LogCutOffMidRunStaysReadable)
{
    appendRecords(3);
    // The program stops here: the table is never closed. What is on disk must still be a valid table.
    const std::string bytes = readAll(path);
    dbf::Header h;
    std::string err;
    ASSERT_TRUE(dbf::parseHeader(bytes, bytes.size(), h, err)) << err;
    EXPECT_EQ(h.recordCount, 3u);
    EXPECT_EQ(dbf::availableRecords(bytes.size(), h.headerLength, h.recordLength, h.recordCount), 3u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1474 + 201 * 3]), 0x1A);
}

TEST(ManoeuvreLogCreate, NameWithFolderPartsStaysInTheLogFolder)
{
    TempFolder dir("tsr_mvr");
    RadarState s;
    s.CFIO = "../UP/..";
    ASSERT_TRUE(createManoeuvreLog(s, dir.path().string())) << lastError();
    EXPECT_EQ(s.FILEMANEVR, (dir / "__UP___01.mvr").string());
    EXPECT_TRUE(std::filesystem::exists(s.FILEMANEVR));
    closeTable(kManoeuvreAlias);
}

TEST(ManoeuvreLogAppend, RefusedWithoutAnOpenLog)
{
    RadarState s;
    EXPECT_FALSE(appendManoeuvreRecord(s));
    EXPECT_EQ(finishManoeuvreLog(s, "T"), LogEnd::None);
}

} // namespace
} // namespace tsr
