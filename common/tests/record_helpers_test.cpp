// REC2ARRAY and ARRAY2REC on a table shaped like the manoeuvre log.
#include "common/record_helpers.h"

#include "common/manoeuvre_log_fields.h"

#include "platform/table_store.h"

#include <gtest/gtest.h>

namespace tsr {
namespace {

// The 43 values of a live sample: time text, then 42 numbers.
std::vector<Value> sample(const std::string& time) {
    std::vector<Value> v{time};
    for (int i = 1; i < 43; ++i) v.push_back(double(i % 10) + 0.5);
    return v;
}

class RecordHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(createTable("mem:MANEVR", manoeuvreLogFields()));
        ASSERT_TRUE(useTable("mem:MANEVR", "MANEVR"));
        log_ = table("MANEVR");
        ASSERT_TRUE(log_->appendBlank());
    }
    void TearDown() override {
        closeAll();
        deleteTableFile("mem:MANEVR");
    }
    Table* log_ = nullptr;
};

TEST_F(RecordHelpers, FortyThreeValuesLeaveTheLastTwoFieldsAsTheyWere) {
    ASSERT_TRUE(ARRAY2REC("MANEVR", sample("00:00:12")));
    std::vector<Value> rec = REC2ARRAY("manevr");
    ASSERT_EQ(rec.size(), 45u);
    EXPECT_EQ(rec[0], Value(std::string("00:00:12")));
    EXPECT_EQ(rec[1], Value(1.5));
    EXPECT_EQ(rec[40], Value(0.5));   // OV_5, one decimal
    EXPECT_EQ(rec[42], Value(3.0));   // COL_5 has none: 2.5 rounds away from zero
    EXPECT_EQ(rec[43], Value(0.0));
    EXPECT_EQ(rec[44], Value(0.0));

    // Fields after the list keep what they hold.
    ASSERT_TRUE(log_->set("ROW_0", 17.0));
    ASSERT_TRUE(ARRAY2REC("MANEVR", sample("00:00:24")));
    EXPECT_EQ(log_->get("ROW_0"), Value(17.0));
    EXPECT_EQ(log_->get("TIME_"), Value(std::string("00:00:24")));
}

TEST_F(RecordHelpers, RecordCopiesBackWhole) {
    ASSERT_TRUE(ARRAY2REC("MANEVR", sample("00:01:00")));
    std::vector<Value> rec = REC2ARRAY("MANEVR");
    ASSERT_TRUE(log_->appendBlank());
    ASSERT_TRUE(ARRAY2REC("MANEVR", rec));
    EXPECT_EQ(REC2ARRAY("MANEVR"), rec);
}

TEST_F(RecordHelpers, TextKeepsItsTrailingBlanks) {
    ASSERT_TRUE(ARRAY2REC("MANEVR", {std::string("0:1")}));
    EXPECT_EQ(REC2ARRAY("MANEVR")[0], Value(std::string("0:1     ")));
}

TEST_F(RecordHelpers, RefusalsWriteNothing) {
    ASSERT_TRUE(ARRAY2REC("MANEVR", sample("00:00:00")));
    const std::vector<Value> before = REC2ARRAY("MANEVR");

    std::vector<Value> tooWide = sample("00:00:12");
    tooWide[6] = 99.95;   // DIST_1, N 4.1
    EXPECT_FALSE(ARRAY2REC("MANEVR", tooWide));
    EXPECT_NE(lastError().find("DIST_1"), std::string::npos);

    std::vector<Value> wrongKind = sample("00:00:12");
    wrongKind[9] = std::string("12");
    EXPECT_FALSE(ARRAY2REC("MANEVR", wrongKind));

    std::vector<Value> tooMany(46, Value(0.0));
    tooMany[0] = std::string("00:00:12");
    EXPECT_FALSE(ARRAY2REC("MANEVR", tooMany));

    EXPECT_EQ(REC2ARRAY("MANEVR"), before);

    log_->go(0);
    EXPECT_FALSE(ARRAY2REC("MANEVR", sample("00:00:12"))) << "no current record";
}

TEST_F(RecordHelpers, UnknownAliasFails) {
    EXPECT_TRUE(REC2ARRAY("NOSUCH").empty());
    EXPECT_FALSE(lastError().empty());
    EXPECT_FALSE(ARRAY2REC("NOSUCH", {std::string("x")}));
}

} // namespace
} // namespace tsr
