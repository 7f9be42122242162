// The sample bank the build makes: loaded, drawn and answered like a trainee would.
#include "knowledge_test/tests/bank_fixture.h"

#include <gtest/gtest.h>

#include <set>

using namespace tsr;
using namespace tsr::testing_bank;
using namespace tsr::testing_files;

namespace {

class DemoBank : public BankFixture {
protected:
    void SetUp() override {
        BankFixture::SetUp();
        fs::copy_file(TSR_DEMO_TEST_BANK, bankPath());
        ASSERT_TRUE(load().ok);
    }
};

TEST_F(DemoBank, EveryQuestionHasItsPageAndAValidMask) {
    EXPECT_GE(state.KOLQUETEST, 30);
    Table* t = table(kQuestionAlias);
    ASSERT_EQ(t->recCount(), static_cast<std::uint32_t>(state.KOLQUETEST));
    int expected = 0;
    t->scan([&](Table& r) {
        const int q = static_cast<int>(num(r, "Q_NUM"));
        EXPECT_EQ(q, ++expected);
        EXPECT_EQ(txt(r, "A_TYPE"), " ");
        std::string mask = txt(r, "A_TRUE");
        mask = mask.substr(0, mask.find(' '));
        EXPECT_GE(mask.size(), 2u) << q;
        EXPECT_LE(mask.size(), 9u) << q;
        EXPECT_EQ(mask.find_first_not_of("01"), std::string::npos) << q;
        EXPECT_NE(mask.find('1'), std::string::npos) << q;
        const std::string page = EXTRTAGHTML("[QUE" + std::to_string(q) + "]", state.TEXTTEST);
        EXPECT_NE(page.find("<ol class=\"opt\">"), std::string::npos) << q;
    });
    EXPECT_NE(readAll(scratch() / "sh.html").find("</style>"), std::string::npos);
    EXPECT_TRUE(fs::exists(scratch() / "lights_green_white.png"));
}

TEST_F(DemoBank, TwentyDistinctQuestionsAnsweredRightGiveOneHundredPercent) {
    STARTTEST(state);
    Table* t = table(kQuestionAlias);
    std::set<int> drawn;
    t->scan([&](Table& r) { drawn.insert(static_cast<int>(num(r, "Q_NUM"))); });
    ASSERT_EQ(drawn.size(), 20u);
    for (int k = 20; k >= 1; --k) {
        QuestionView v = CLICKBIL(state, std::to_string(k));
        ASSERT_FALSE(v.refused);
        ASSERT_FALSE(v.body.empty());
        std::string mask = txt(*t, "A_TRUE");
        for (std::size_t i = 0; i < mask.find(' '); ++i)
            if (mask[i] == '1') CLICKBUTOT(state, "LOt" + std::to_string(i + 1));
        AnswerOutcome a = OTREADY(state);
        EXPECT_TRUE(a.right) << k;
        EXPECT_EQ(a.last, k == 1);
    }
    TestResult r = ENDTEMA(state, 1);
    EXPECT_EQ(r.right, 20);
    EXPECT_EQ(r.percent, 100);
}

}  // namespace
