// Our table files read by shapelib, and shapelib's files read by us.
#include "platform/table_store.h"
#include "platform/testing/test_files.h"

#include <gtest/gtest.h>
#include <shapefil.h>

#include <filesystem>

namespace tsr {
namespace {

namespace fs = std::filesystem;

class TableInterop : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.empty());
        setHideDeleted(false);
    }
    void TearDown() override {
        closeAll();
        setHideDeleted(false);
        deleteTableFile("mem:A");
    }
    testing_files::TempFolder temp_{"tsr_interop"};
    fs::path dir_ = temp_.path();
};

TEST_F(TableInterop, ShapelibReadsOurTables) {
    const std::string p = (dir_ / "pcg.dbf").string();
    ASSERT_TRUE(createTable(p, {{"NAME_PCG", 'C', 40}, {"CURS_SH", 'N', 5, 1}, {"V_SH", 'N', 2},
                                {"DATE_SET", 'D', 8}, {"DONE", 'L', 1}}));
    ASSERT_TRUE(useTable(p, "PCG"));
    Table* t = table("PCG");
    ASSERT_TRUE(t->appendBlank());
    t->set("NAME_PCG", std::string("Navigation set 1"));
    t->set("CURS_SH", -0.1);
    t->set("V_SH", 12.0);
    t->set("DATE_SET", Date{2024, 3, 7});
    t->set("DONE", true);
    ASSERT_TRUE(t->appendBlank());
    t->deleteRecord();
    closeAll();

    DBFHandle h = DBFOpen(p.c_str(), "rb");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(DBFGetRecordCount(h), 2);
    ASSERT_EQ(DBFGetFieldCount(h), 5);
    char name[12];
    int width = 0, decimals = 0;
    EXPECT_EQ(DBFGetFieldInfo(h, 1, name, &width, &decimals), FTDouble);
    EXPECT_STREQ(name, "CURS_SH");
    EXPECT_EQ(width, 5);
    EXPECT_EQ(decimals, 1);
    EXPECT_STREQ(DBFReadStringAttribute(h, 0, 0), "Navigation set 1");
    EXPECT_DOUBLE_EQ(DBFReadDoubleAttribute(h, 0, 1), -0.1);
    EXPECT_EQ(DBFReadIntegerAttribute(h, 0, 2), 12);
    EXPECT_STREQ(DBFReadStringAttribute(h, 0, 3), "20240307");
    EXPECT_STREQ(DBFReadLogicalAttribute(h, 0, 4), "T");
    EXPECT_FALSE(DBFIsRecordDeleted(h, 0));
    EXPECT_TRUE(DBFIsRecordDeleted(h, 1));
    DBFClose(h);
}

TEST_F(TableInterop, WeReadShapelibTables) {
    const std::string p = (dir_ / "member.dbf").string();
    DBFHandle h = DBFCreate(p.c_str());
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(DBFAddField(h, "ID_EXES", FTString, 10, 0), 0);
    ASSERT_EQ(DBFAddField(h, "CURS_SH", FTDouble, 5, 1), 1);
    ASSERT_EQ(DBFAddField(h, "V_SH", FTInteger, 2, 0), 2);
    ASSERT_EQ(DBFAddNativeFieldType(h, "DATE_SET", 'D', 8, 0), 3);
    ASSERT_EQ(DBFAddNativeFieldType(h, "DONE", 'L', 1, 0), 4);
    const char* ids[] = {"EX1", "EX2", "EX3"};
    for (int r = 0; r < 3; ++r) {
        DBFWriteStringAttribute(h, r, 0, ids[r]);
        DBFWriteDoubleAttribute(h, r, 1, 45.5 + r);
        DBFWriteIntegerAttribute(h, r, 2, 10 + r);
        char date[] = "20231231";
        DBFWriteAttributeDirectly(h, r, 3, date);   // its string writer treats D as a number
        DBFWriteLogicalAttribute(h, r, 4, r == 0 ? 'T' : 'F');
    }
    DBFMarkRecordDeleted(h, 1, 1);
    DBFClose(h);

    ASSERT_TRUE(useTable(p, "M", false)) << lastError();
    Table* t = table("M");
    ASSERT_EQ(t->recCount(), 3u);
    EXPECT_EQ(t->get("ID_EXES"), Value(std::string("EX1       ")));
    EXPECT_EQ(t->get("CURS_SH"), Value(45.5));
    EXPECT_EQ(t->get("V_SH"), Value(10.0));
    EXPECT_EQ(t->get("DATE_SET"), Value(Date{2023, 12, 31}));
    EXPECT_EQ(t->get("DONE"), Value(true));
    setHideDeleted(true);
    std::vector<std::string> seen;
    t->scan([&](Table& r) { seen.push_back(std::get<std::string>(r.get(0)).substr(0, 3)); });
    EXPECT_EQ(seen, (std::vector<std::string>{"EX1", "EX3"}));
    closeAll();

    ASSERT_TRUE(createTable("mem:A", {{"ID_EXES", 'C', 10}, {"V_SH", 'N', 2}}));
    ASSERT_TRUE(useTable("mem:A", "EXES"));
    ASSERT_TRUE(table("EXES")->appendFrom(p)) << lastError();
    ASSERT_EQ(table("EXES")->recCount(), 2u);
    table("EXES")->go(2);
    EXPECT_EQ(table("EXES")->get("V_SH"), Value(12.0));
}

} // namespace
} // namespace tsr
