#include "knowledge_test/quiz_run.h"

#include "platform/scratch_folder.h"

#include "common/aux_text.h"
#include "platform/rounding.h"
#include "knowledge_test/question_bank.h"
#include "platform/cp1251.h"
#include "platform/random_source.h"
#include "platform/table_store.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>
#include <variant>

namespace tsr {

namespace {

double numberOf(const Table& t, std::string_view field) {
    Value v = t.get(field);
    const double* d = std::get_if<double>(&v);
    return d ? *d : 0;
}

std::string textOf(const Table& t, std::string_view field) {
    Value v = t.get(field);
    const std::string* s = std::get_if<std::string>(&v);
    return s ? *s : std::string();
}

std::string plainDigits(double v) { return std::to_string(nearest(v)); }

// Where each question number first stands, in line order: the draw removes
// that record, as a search from the top would find it.
std::unordered_map<long long, std::uint32_t> firstRecordOfNumber(Table& t) {
    std::unordered_map<long long, std::uint32_t> at;
    t.scan([&](Table& r) { at.emplace(nearest(numberOf(r, "Q_NUM")), r.recNo()); });
    return at;
}

}  // namespace

void STARTTEST(TestState& st, const RandomSource& random) {
    Table* t = table(kQuestionAlias);
    if (!t) return;
    select(kQuestionAlias);
    std::vector<int> candidates;
    for (int q = 1; q <= st.KOLQUETEST; ++q) candidates.push_back(q);
    const auto records = firstRecordOfNumber(*t);
    for (int d = st.KOLQUETEST - st.KOLQUESEL; d > 0 && !candidates.empty(); --d) {
        const auto n = static_cast<long long>(candidates.size());
        const long long k = std::clamp(nearest(random(1.0, static_cast<double>(n))), 1LL, n);
        const int q = candidates[static_cast<std::size_t>(k - 1)];
        candidates.erase(candidates.begin() + (k - 1));
        if (auto it = records.find(q); it != records.end() && t->go(it->second)) t->deleteRecord();
    }
    t->setFilter([](Table& r) { return !r.deleted(); });
    int shown = 0;
    t->scan([&](Table& r) { r.set("SHOW_Q", std::to_string(++shown)); });
    t->goTop();
    st.NTMR1 = 0;
}

void STARTTEST(TestState& st) { STARTTEST(st, uniformRandom); }

QuestionView CLICKBIL(TestState& st, std::string_view number) {
    QuestionView v;
    Table* t = table(kQuestionAlias);
    if (!t) return v;
    const std::uint32_t shownBefore = t->recNo();
    bool found = t->locate([&](Table& r) { return textOf(r, "SHOW_Q").starts_with(number); });
    if (found && textOf(*t, "A_TYPE") != " ") {
        t->go(shownBefore);
        v.refused = true;
        return v;
    }
    v.cleared = RESETBUTOT(st);
    st.TEXTQUE = EXTRTAGHTML("[QUE" + plainDigits(numberOf(*t, "Q_NUM")) + "]", st.TEXTTEST, 1);
    const auto m = static_cast<int>(trimBlanks(textOf(*t, "A_TRUE")).size());
    v.options = std::min(m, kOptionToggles);
    v.prompt = utf8ToCp1251("Ваш ответ на вопрос №") + std::string(number);
    v.body = st.TEXTQUE;
    return v;
}

char CLICKBUTOT(TestState& st, std::string_view name) {
    if (name.empty()) return 0;
    const char digit = name.back();
    if (digit < '1' || digit > '0' + kOptionToggles) return 0;
    char& state = st.ABUTOT[static_cast<std::size_t>(digit - '1')];
    state = state == '1' ? '0' : '1';
    return state;
}

std::vector<int> RESETBUTOT(TestState& st) {
    std::vector<int> wereOn;
    for (int i = 1; i <= kOptionToggles; ++i)
        if (st.ABUTOT[static_cast<std::size_t>(i - 1)] == '1') wereOn.push_back(i);
    st.ABUTOT.assign(kOptionToggles, '0');
    return wereOn;
}

AnswerOutcome OTREADY(TestState& st) {
    AnswerOutcome out;
    Table* t = table(kQuestionAlias);
    if (!t) return out;
    const std::string right = trimBlanks(textOf(*t, "A_TRUE"));
    // A mask longer than the toggles is compared with the nine states only,
    // so such a question can never be answered right.
    const std::string chosen = st.ABUTOT.substr(0, std::min<std::size_t>(right.size(), kOptionToggles));
    if (chosen.find('1') == std::string::npos) return out;
    out.accepted = true;
    out.right = chosen == right;
    out.verdict = utf8ToCp1251(out.right ? "Это правильный ответ!" : "Это неправильный ответ!");
    out.button = "BQ" + trimBlanks(textOf(*t, "SHOW_Q"));
    t->set("TYPE_OTVET", out.right ? 2.0 : 1.0);
    t->set("ATT_Q", numberOf(*t, "ATT_Q") + 1);
    t->set("FACT_ANS", chosen);
    const bool open = t->locate([](Table& r) { return numberOf(r, "TYPE_OTVET") == 0; });
    out.cleared = RESETBUTOT(st);
    out.last = !open;
    return out;
}

void minuteTick(TestState& st) { ++st.NTMR1; }

TestResult ENDTEMA(TestState& st, int /*reason*/) {
    TestResult r;
    r.minutes = st.NTMR1;
    Table* t = table(kQuestionAlias);
    if (t) {
        t->scan([&](Table& q) {
            const double type = numberOf(q, "TYPE_OTVET");
            if (type == 2)
                ++r.right;
            else if (type == 1)
                ++r.wrong;
            else if (type == 0)
                ++r.unanswered;
        });
    }
    // Whole numbers: 7 of 20 must give 35, which a division in reals may miss.
    r.percent = st.KOLQUESEL > 0 ? r.right * 100 / st.KOLQUESEL : 0;
    return r;
}

std::string resultCountLines(const TestResult& r) {
    return utf8ToCp1251("Верно      - " + std::to_string(r.right) + "\r\nНеверно    - " + std::to_string(r.wrong) +
                        "\r\nБез ответа - " + std::to_string(r.unanswered));
}

std::string resultTimeLines(const TestResult& r) {
    return utf8ToCp1251("Процент правильных ответов - " + std::to_string(r.percent) +
                        "%\r\nЗатраченное время - " + std::to_string(r.minutes) + " мин.");
}

void ALTX(const std::string& pathTmp) {
    // Only the test's own table: other modes may have theirs open meanwhile.
    closeTable(kQuestionAlias);
    emptyScratchFolder(pathTmp);
    deleteTableFile(kQuestionTable);
}

std::string testWindowTitle() { return utf8ToCp1251("Экспресс-тестирование"); }
std::string testMessageTitle() { return utf8ToCp1251("Экспресс - тестирование"); }
std::string unsupportedTypeText() { return utf8ToCp1251("Данный формат вопроса не поддерживается"); }
std::string noAnswerText() { return utf8ToCp1251("Не выбран ответ"); }
std::string resultTitle() { return utf8ToCp1251("Результат тестирования"); }

}  // namespace tsr
