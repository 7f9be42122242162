#include "knowledge_test/tests/bank_fixture.h"

#include "platform/cp1251.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>

using namespace tsr;
using namespace tsr::testing_bank;
using namespace tsr::testing_files;

namespace {

// Random numbers given in advance, with the interval each draw asked for.
struct ScriptedRandom {
    std::deque<double> values;
    std::vector<double> highs;
    double operator()(double low, double high) {
        EXPECT_EQ(low, 1.0);
        highs.push_back(high);
        double v = values.front();
        values.pop_front();
        return v;
    }
};

class RunTest : public BankFixture {
protected:
    void loadNumbered(int n, const std::string& mask = "0100") {
        writeBank(numberedLines(n, mask), numberedPages(n));
        ASSERT_TRUE(load().ok);
    }
    void start() { STARTTEST(state); }
    // Q_NUM of each visible question, in line order, with its SHOW_Q.
    std::vector<std::pair<int, std::string>> visible() {
        std::vector<std::pair<int, std::string>> out;
        table(kQuestionAlias)->scan([&](Table& t) {
            std::string show = txt(t, "SHOW_Q");
            out.emplace_back(static_cast<int>(num(t, "Q_NUM")), show.substr(0, show.find(' ')));
        });
        return out;
    }
    void choose(const std::string& options) {
        for (char o : options) CLICKBUTOT(state, std::string("LOt") + o);
    }
    AnswerOutcome answer(const std::string& number, const std::string& options) {
        CLICKBIL(state, number);
        choose(options);
        return OTREADY(state);
    }
};

TEST_F(RunTest, TwentyQuestionsAreAllKeptInLineOrder) {
    loadNumbered(20);
    ScriptedRandom r;
    STARTTEST(state, std::ref(r));
    EXPECT_TRUE(r.highs.empty());
    auto v = visible();
    ASSERT_EQ(v.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(v[i], std::make_pair(i + 1, std::to_string(i + 1)));
}

TEST_F(RunTest, DrawRoundsHalvesAwayAndTakesFromTheShrinkingList) {
    loadNumbered(23);
    // n = 23: x 1.49 -> 1st (question 1); n = 22: x 21.5 -> 22nd (question 23);
    // n = 21: x 2.5 -> 3rd of 2,3,4,... (question 4).
    ScriptedRandom r{{1.49, 21.5, 2.5}, {}};
    STARTTEST(state, std::ref(r));
    EXPECT_EQ(r.highs, (std::vector<double>{23, 22, 21}));
    auto v = visible();
    ASSERT_EQ(v.size(), 20u);
    std::vector<int> kept;
    for (auto& [q, show] : v) kept.push_back(q);
    std::vector<int> want = {2, 3};
    for (int q = 5; q <= 22; ++q) want.push_back(q);
    EXPECT_EQ(kept, want);
    EXPECT_EQ(v.front().second, "1");
    EXPECT_TRUE(fs::exists(descriptionPagePath(pathTmp())));
    EXPECT_EQ(v.back().second, "20");
    EXPECT_EQ(table(kQuestionAlias)->recCount(), 23u);  // removed ones are only hidden
}

TEST_F(RunTest, RealDrawKeepsTwentyDistinctQuestions) {
    loadNumbered(60);
    state.NTMR1 = 7;
    start();
    EXPECT_EQ(state.NTMR1, 0);
    auto v = visible();
    ASSERT_EQ(v.size(), 20u);
    std::set<int> numbers;
    for (auto& [q, show] : v) numbers.insert(q);
    EXPECT_EQ(numbers.size(), 20u);
}

TEST_F(RunTest, ShowingAQuestionGivesItsPageAndOptions) {
    loadNumbered(20);
    start();
    state.ABUTOT = "110000000";
    QuestionView v = CLICKBIL(state, "3");
    EXPECT_FALSE(v.refused);
    EXPECT_EQ(v.options, 4);
    EXPECT_EQ(v.body, "<p>Q 3</p>");
    EXPECT_EQ(state.TEXTQUE, "<p>Q 3</p>");
    EXPECT_EQ(cp1251ToUtf8(v.prompt), "Ваш ответ на вопрос №3");
    EXPECT_EQ(v.cleared, (std::vector<int>{1, 2}));
    EXPECT_EQ(state.ABUTOT, "000000000");
}

TEST_F(RunTest, ButtonWithoutQuestionGivesABlankPage) {
    loadNumbered(20);
    table(kQuestionAlias)->go(20);
    table(kQuestionAlias)->deleteRecord();
    start();
    QuestionView v = CLICKBIL(state, "20");
    EXPECT_FALSE(v.refused);
    EXPECT_EQ(v.options, 0);
    EXPECT_EQ(v.body, "");
    CLICKBUTOT(state, "LOt1");
    EXPECT_FALSE(OTREADY(state).accepted);
}

TEST_F(RunTest, UnsupportedTypeIsRefusedAndTheShownQuestionStaysCurrent) {
    writeBank("1|1|1|1| |10\r\n2|1|2|1|X|01", "[DESCR]d[DESCR][QUE1]one[QUE1][QUE2]two[QUE2]");
    ASSERT_TRUE(load().ok);
    start();
    CLICKBIL(state, "1");
    choose("1");
    QuestionView v = CLICKBIL(state, "2");
    EXPECT_TRUE(v.refused);
    EXPECT_EQ(state.TEXTQUE, "one");
    EXPECT_EQ(state.ABUTOT, "100000000");  // nothing changed
    AnswerOutcome a = OTREADY(state);  // grades question 1, the one on the screen
    EXPECT_TRUE(a.right);
    EXPECT_EQ(a.button, "BQ1");
}

struct GradeCase {
    std::string mask, chosen;
    bool accepted, right;
    std::string fact;  // FACT_ANS of an accepted answer
};

TEST_F(RunTest, GradingComparesTheWholeMask) {
    const std::vector<GradeCase> cases = {
        {"0100", "2", true, true, "0100"},   {"0100", "23", true, false, "0110"},
        {"0100", "", false, false, ""},      {"0100", "22", false, false, ""},  // on and off again
        {"0110", "23", true, true, "0110"},  {"0110", "2", true, false, "0100"},
        {"0000", "", false, false, ""},      {"0000", "1", true, false, "1000"},
        {"10", "13", true, true, "10"},  // options beyond the mask are not read
    };
    for (const auto& c : cases) {
        writeBank(numberedLines(20, c.mask), numberedPages(20));
        ASSERT_TRUE(load().ok);
        start();
        AnswerOutcome a = answer("5", c.chosen);
        EXPECT_EQ(a.accepted, c.accepted) << c.mask << " " << c.chosen;
        EXPECT_EQ(a.right, c.right) << c.mask << " " << c.chosen;
        Table* t = table(kQuestionAlias);
        t->locate([](Table& r) { return num(r, "Q_NUM") == 5; });
        EXPECT_EQ(num(*t, "TYPE_OTVET"), c.accepted ? (c.right ? 2 : 1) : 0);
        EXPECT_EQ(num(*t, "ATT_Q"), c.accepted ? 1 : 0);
        if (c.accepted) {
            EXPECT_EQ(txt(*t, "FACT_ANS").substr(0, c.fact.size() + 1), c.fact + " ");
        }
        ALTX(pathTmp());
        state = TestState{};
    }
}

TEST_F(RunTest, AcceptedAnswerGivesVerdictButtonAndClearsOptions) {
    loadNumbered(20);
    start();
    AnswerOutcome a = answer("7", "2");
    EXPECT_EQ(cp1251ToUtf8(a.verdict), "Это правильный ответ!");
    EXPECT_EQ(a.button, "BQ7");
    EXPECT_EQ(a.cleared, (std::vector<int>{2}));
    EXPECT_FALSE(a.last);
    EXPECT_EQ(state.ABUTOT, "000000000");
    EXPECT_EQ(cp1251ToUtf8(answer("8", "1").verdict), "Это неправильный ответ!");
}

TEST_F(RunTest, MasksLongerThanNineOptionsCanNeverBeRight) {
    loadNumbered(20, "0000000001000");
    start();
    QuestionView v = CLICKBIL(state, "1");
    EXPECT_EQ(v.options, 9);
    choose("9");
    AnswerOutcome a = OTREADY(state);
    EXPECT_TRUE(a.accepted);
    EXPECT_FALSE(a.right);
}

TEST_F(RunTest, TheLastAnswerEndsTheTest) {
    loadNumbered(20);
    start();
    for (int k = 1; k <= 19; ++k) EXPECT_FALSE(answer(std::to_string(k), k <= 7 ? "2" : "1").last) << k;
    EXPECT_TRUE(answer("20", "1").last);
    TestResult r = ENDTEMA(state, 1);
    EXPECT_EQ(r.right, 7);
    EXPECT_EQ(r.wrong, 13);
    EXPECT_EQ(r.unanswered, 0);
    EXPECT_EQ(r.percent, 35);
}

TEST_F(RunTest, EndingRightAfterTheStart) {
    loadNumbered(25);
    start();
    minuteTick(state);
    TestResult r = ENDTEMA(state, 0);
    EXPECT_EQ(r.right, 0);
    EXPECT_EQ(r.wrong, 0);
    EXPECT_EQ(r.unanswered, 20);
    EXPECT_EQ(r.percent, 0);
    EXPECT_EQ(r.minutes, 1);
    EXPECT_EQ(cp1251ToUtf8(resultCountLines(r)), "Верно      - 0\r\nНеверно    - 0\r\nБез ответа - 20");
    EXPECT_EQ(cp1251ToUtf8(resultTimeLines(r)), "Процент правильных ответов - 0%\r\nЗатраченное время - 1 мин.");
}

TEST_F(RunTest, PercentIsTakenOfTwentyWithTheFractionDropped) {
    for (int right : {13, 20}) {
        loadNumbered(20);
        start();
        for (int k = 1; k <= right; ++k) answer(std::to_string(k), "2");
        TestResult r = ENDTEMA(state, 0);
        EXPECT_EQ(r.percent, 5 * right);
        EXPECT_EQ(r.unanswered, 20 - right);
        ALTX(pathTmp());
        state = TestState{};
    }
    state.KOLQUESEL = 3;  // 1 of 3: 33.3 % shows as 33
    loadNumbered(20);
    start();
    answer("1", "2");
    EXPECT_EQ(ENDTEMA(state, 0).percent, 33);
}

TEST(Toggles, FlipByNameAndClear) {
    TestState st;
    EXPECT_EQ(CLICKBUTOT(st, "LOt3"), '1');
    EXPECT_EQ(CLICKBUTOT(st, "LOt9"), '1');
    EXPECT_EQ(CLICKBUTOT(st, "LOt3"), '0');
    EXPECT_EQ(CLICKBUTOT(st, "LOt0"), 0);
    EXPECT_EQ(CLICKBUTOT(st, ""), 0);
    EXPECT_EQ(st.ABUTOT, "000000001");
    EXPECT_EQ(RESETBUTOT(st), (std::vector<int>{9}));
    EXPECT_EQ(st.ABUTOT, "000000000");
}

TEST_F(RunTest, ReleaseEmptiesTheScratchFolderAndDropsTheTable) {
    writeAll(app() / "pic.png", "p");
    writeBank(numberedLines(20), numberedPages(20), {(app() / "pic.png").string()});
    ASSERT_TRUE(load().ok);
    writeAll(scratch() / "other.txt", "o");
    ALTX(pathTmp());
    EXPECT_TRUE(scratchFiles().empty());
    EXPECT_EQ(table(kQuestionAlias), nullptr);
    EXPECT_FALSE(useTable(kQuestionTable, kQuestionAlias));
    // A new opening loads afresh.
    state = TestState{};
    ASSERT_TRUE(load().ok);
    EXPECT_EQ(state.KOLQUETEST, 20);
}

}  // namespace
