#include "knowledge_test/question_bank.h"

#include "common/arh_archive.h"
#include "knowledge_test/quiz_run.h"
#include "platform/cp1251.h"
#include "platform/file_system.h"
#include "platform/table_store.h"

#include <bzlib.h>
#include <cstdlib>
#include <optional>

namespace tsr {

namespace {


std::string_view trimBlock(std::string_view s) {
    std::size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    s.remove_prefix(b);
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

void removeAll(std::string& s, std::string_view what) {
    for (std::size_t at; (at = s.find(what)) != std::string::npos;) s.erase(at, what.size());
}

// Strips CR LF pairs, then markup: each pass takes the first "<" with a ">"
// after it and removes that whole tag text wherever it stands.
std::string plainText(std::string block) {
    removeAll(block, "\r\n");
    for (;;) {
        std::size_t open = block.find('<');
        if (open == std::string::npos) break;
        std::size_t close = block.find('>', open + 1);
        if (close == std::string::npos) break;
        removeAll(block, std::string(block, open, close - open + 1));
    }
    return block;
}

}  // namespace

std::string EXTRTAGHTML(std::string_view tag, std::string_view text, int mode) {
    if (tag.empty()) return {};
    // s: 0-based index of the first character after the opening copy; when the
    // tag is absent it is the tag's length, 1-based, as the rule has it.
    std::size_t first = text.find(tag);
    std::size_t s = first == std::string_view::npos ? tag.size() - 1 : first + tag.size();
    std::size_t e = text.find(tag, s + 1);
    if (e == std::string_view::npos) return {};
    std::string block(trimBlock(text.substr(s, e - s)));
    if (mode == 0) block = plainText(std::move(block));
    return std::string(trimBlock(block));
}

std::vector<std::string> splitQuestionLines(std::string_view text, std::size_t limit) {
    std::vector<std::string> lines;
    std::string line;
    char quote = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (quote) {
            if (ch == quote) quote = 0;
        } else if (ch == '"' || ch == '\'') {
            quote = ch;
        } else if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            ++i;
            if (lines.size() > limit) return lines;
            continue;
        }
        line.push_back(ch);
    }
    lines.push_back(std::move(line));
    return lines;
}

std::string questionLineField(std::string_view line, int k) {
    std::size_t at = 0;
    for (int n = 1;; ++n) {
        std::size_t b = line.find_first_not_of('|', at);
        if (b == std::string_view::npos) return {};
        std::size_t e = line.find('|', b);
        if (e == std::string_view::npos) e = line.size();
        if (n == k) return std::string(line.substr(b, e - b));
        at = e;
    }
}

double leadingNumber(std::string_view text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) return 0;
    std::string number;
    if (text[i] == '+' || text[i] == '-') number.push_back(text[i++]);
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        char ch = text[i];
        if (ch >= '0' && ch <= '9') {
            digits = true;
        } else if (ch == '.' && !point) {
            point = true;
        } else {
            break;
        }
        number.push_back(ch);
    }
    return digits ? std::strtod(number.c_str(), nullptr) : 0;
}

bool CREATEDBFTESTMEM() {
    static const std::vector<FieldDef> fields = {
        {"Q_NUM", 'N', 4, 0},       {"Q_SECT", 'N', 2, 0},     {"Q_NUMSECT", 'N', 4, 0},
        {"Q_BALL", 'N', 3, 0},      {"A_TYPE", 'C', 1, 0},     {"A_TRUE", 'C', 1000, 0},
        {"F_WAVE", 'C', 30, 0},     {"F_PLAN", 'C', 30, 0},    {"SELECT_", 'N', 1, 0},
        {"N_RND", 'N', 4, 0},       {"TYPE_OTVET", 'N', 1, 0}, {"TIMER_Q", 'N', 4, 0},
        {"FACT_ANS", 'C', 150, 0},  {"ATT_Q", 'N', 1, 0},      {"SHOW_Q", 'C', 15, 0},
        {"Q_TXT", 'C', 800, 0},
    };
    closeTable(kQuestionAlias);
    return createTable(kQuestionTable, fields) && useTable(kQuestionTable, kQuestionAlias);
}

std::string descriptionPageText(std::string_view style, std::string_view description) {
    std::string page = CHTMLHEAD;
    page.append(style);
    page.append(CHTMLBODY);
    page.append(description);
    page.append(CHTMLEND);
    return page;
}

std::string missingBankText(std::string_view fileTest) {
    return utf8ToCp1251("Отсутствует файл теста ") + std::string(fileTest);
}

namespace {

// cutShort: the file is shorter than its directory says, so whatever fails
// in it failed for that.
std::string damagedBankText(std::string_view fileTest, const std::string& reasonUtf8, bool cutShort = false) {
    return utf8ToCp1251("Файл теста " + std::string(fileTest) + (cutShort ? " обрезан: " : " повреждён: ") +
                        reasonUtf8);
}

std::string tooManyMembersText(std::string_view fileTest) {
    return utf8ToCp1251("Файл теста " + std::string(fileTest) + " не принят: в нём больше " +
                        std::to_string(kMaxBankMembers) + " файлов");
}

// A member stored as a masked bzip2 stream; a refusal reason when it is
// missing or does not decompress.
std::optional<std::string> readMaskedText(const std::string& bank, std::string_view member,
                                          std::string_view m1A, std::string_view m00,
                                          std::string& reason) {
    ArhMember stored = STRFROMARH(bank, member, false);
    if (!stored.found) {
        reason = "нет раздела " + std::string(member);
        return std::nullopt;
    }
    std::string text;
    if (int rc = bz2Decompress(UNMASKBINDATA(stored.data, m1A, m00), text, kTestTextLimit); rc != 0) {
        // Past the limit (or past what memory holds) the stream is refused for its size, not as broken.
        reason = rc == BZ_MEM_ERROR ? "раздел " + std::string(member) + " слишком велик (больше " +
                                          std::to_string(kTestTextLimit >> 20) + " МБ)"
                                    : "раздел " + std::string(member) + " не распаковывается (код " +
                                          std::to_string(rc) + ")";
        return std::nullopt;
    }
    return text;
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Every member but testd and testc, written raw beside the description page.
void extractMedia(const std::string& bank, const std::string& pathTmp) {
    std::vector<std::string> media;
    for (auto& name : LISTFILEARH(bank))
        if (!startsWith(name, kTestdMember) && !startsWith(name, kTestcMember)) media.push_back(name);
    // The reader refuses names that would leave the folder.
    FILEFROMARH(bank, media, false, pathTmp);
}

// Fields 1..8 of one line into the current record; false when a number does
// not fit its field.
bool writeQuestion(Table& t, std::string_view line) {
    static const char* const numbers[] = {"Q_NUM", "Q_SECT", "Q_NUMSECT", "Q_BALL"};
    for (int k = 1; k <= 4; ++k)
        if (!t.set(numbers[k - 1], leadingNumber(questionLineField(line, k)))) return false;
    return t.set("A_TYPE", questionLineField(line, 5).substr(0, 1)) &&
           t.set("A_TRUE", questionLineField(line, 6)) && t.set("F_WAVE", questionLineField(line, 7)) &&
           t.set("F_PLAN", questionLineField(line, 8)) && t.set("SELECT_", 1.0);
}

// The question table from the testd text; a refusal reason when the bank
// holds more lines than question numbers allow, or a number that does not fit.
bool fillQuestionTable(const std::vector<std::string>& lines, std::string& reason) {
    if (lines.size() > kMaxQuestionLines) {
        reason = "больше " + std::to_string(kMaxQuestionLines) + " вопросов";
        return false;
    }
    if (!CREATEDBFTESTMEM()) {
        reason = "не создаётся таблица вопросов";
        return false;
    }
    Table* t = table(kQuestionAlias);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!t->appendBlank() || !writeQuestion(*t, lines[i])) {
            reason = "число вне допустимых пределов в строке вопросов " + std::to_string(i + 1);
            return false;
        }
    }
    return true;
}

void dropQuestionTable() {
    closeTable(kQuestionAlias);
    deleteTableFile(kQuestionTable);
}

}  // namespace

LoadOutcome LOADTEST(TestState& st, const std::string& pathApp, const std::string& pathTmp) {
    LoadOutcome out;
    const std::string bank = pathApp + "/" + st.FILETEST;
    if (fileKind(bank) == FileKind::None) {
        out.missing = true;
        out.message = missingBankText(st.FILETEST);
        return out;
    }
    // Counted on the directory text, before any member is read or written.
    const std::optional<ContainerCensus> census = containerCensus(bank);
    if (census && census->members > kMaxBankMembers) {
        out.message = tooManyMembersText(st.FILETEST);
        return out;
    }
    const bool cutShort = census && census->cutShort();
    std::string reason;
    auto testd = readMaskedText(bank, kTestdMember, kTestdMarker1A, kTestdMarker00, reason);
    auto testc = testd ? readMaskedText(bank, kTestcMember, kTestcMarker1A, kTestcMarker00, reason)
                       : std::nullopt;
    if (!testc) {
        out.message = damagedBankText(st.FILETEST, reason, cutShort);
        return out;
    }
    extractMedia(bank, pathTmp);

    const std::vector<std::string> lines = splitQuestionLines(*testd);
    if (!fillQuestionTable(lines, reason)) {
        dropQuestionTable();
        out.message = damagedBankText(st.FILETEST, reason, cutShort);
        return out;
    }

    const std::size_t p = testc->find("[DESCR]");
    const std::string style = p == std::string::npos ? std::string() : testc->substr(0, p);
    const std::size_t skip = p == std::string::npos ? 1 : p + 2;  // the first p + 1 characters, p 1-based
    if (!writeScratchFile(descriptionPagePath(pathTmp),
                        descriptionPageText(style, EXTRTAGHTML("[DESCR]", *testc, 1)))) {
        dropQuestionTable();
        out.message = utf8ToCp1251("Не удаётся записать страницу описания в папку ") + pathTmp;
        return out;
    }
    st.KOLQUETEST = static_cast<int>(lines.size());
    st.TEXTTEST = testc->substr(std::min(skip, testc->size()));
    out.ok = true;
    return out;
}

}  // namespace tsr
