// The help pages speak of the program's windows in the program's own words: every text a page quotes in «...» or in
// bold (a window's title, a button's caption, a message) is one the program shows, as its control tables and
// messages have it. Read from the pages' sources (UTF-8; the help file is compiled from them in Windows-1251) and
// from the string literals of the program's sources.
#include "platform/testing/test_files.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tsr {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = TSR_SOURCE_DIR;

// Runs of blanks, tabs and line ends made one blank, none at the ends.
std::string squeezed(const std::string& text)
{
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

std::string withoutEntities(std::string text)
{
    const std::pair<const char*, const char*> entities[] = {
        {"&nbsp;", " "}, {"&quot;", "\""}, {"&mdash;", "\u2014"}, {"&ndash;", "\u2013"}, {"&laquo;", "\u00ab"},
        {"&raquo;", "\u00bb"}, {"&deg;", "\u00b0"}, {"&amp;", "&"},
    };
    for (const auto& [entity, character] : entities)
        for (std::size_t at; (at = text.find(entity)) != std::string::npos;) text.replace(at, std::strlen(entity), character);
    return text;
}

// What a page quotes: the texts between « and » (or &laquo; and &raquo;) and those in <b> or <strong>.
std::vector<std::string> quotedTexts(const std::string& page)
{
    static const std::regex quoted("(?:&laquo;|\u00ab)([\\s\\S]*?)(?:&raquo;|\u00bb)|<(b|strong)>([\\s\\S]*?)</\\2>");
    std::vector<std::string> out;
    for (std::sregex_iterator it(page.begin(), page.end(), quoted), end; it != end; ++it) {
        const std::string inner = (*it)[1].matched ? (*it)[1].str() : (*it)[3].str();
        out.push_back(squeezed(withoutEntities(std::regex_replace(inner, std::regex("<[^>]*>"), ""))));
    }
    return out;
}

// The string literals of a C++ source, escapes undone; comments and character literals are passed over.
std::vector<std::string> stringLiterals(const std::string& code)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code.compare(i, 2, "//") == 0) {
            i = code.find('\n', i);
            if (i == std::string::npos) break;
        } else if (code.compare(i, 2, "/*") == 0) {
            i = code.find("*/", i + 2);
            if (i == std::string::npos) break;
            ++i;
        } else if (code[i] == '\'') {
            for (++i; i < code.size() && code[i] != '\''; ++i)
                if (code[i] == '\\') ++i;
        } else if (code.compare(i, 3, "R\"(") == 0) {
            const std::size_t close = code.find(")\"", i + 3);
            if (close == std::string::npos) break;
            out.push_back(code.substr(i + 3, close - i - 3));
            i = close + 1;
        } else if (code[i] == '"') {
            std::string s;
            for (++i; i < code.size() && code[i] != '"'; ++i) {
                if (code[i] != '\\' || i + 1 == code.size()) {
                    s += code[i];
                    continue;
                }
                const char e = code[++i];
                s += e == 'r' ? '\r' : e == 'n' ? '\n' : e == 't' ? '\t' : e;
            }
            out.push_back(s);
        }
    }
    return out;
}

// Every text of the program's own sources (not its tests, fuzz targets or benchmarks), each squeezed.
const std::vector<std::string>& programTexts()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> all;
        for (const char* folder : {"common", "platform", "shell", "radar", "analysis", "board", "knowledge_test"})
            for (const auto& e : fs::recursive_directory_iterator(kSource / folder)) {
                const std::string path = e.path().string();
                if (!e.is_regular_file() || path.find("/tests/") != std::string::npos ||
                    path.find("/fuzz/") != std::string::npos || path.find("/bench/") != std::string::npos)
                    continue;
                if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
                for (const std::string& s : stringLiterals(testing_files::readAll(e.path()))) all.push_back(squeezed(s));
            }
        return all;
    }();
    return texts;
}

bool letterOrDigit(unsigned char c) { return std::isalnum(c) || c >= 0x80; }

// The quote stands in a text of the program as a whole: not as a piece of a longer word.
bool shownByTheProgram(const std::string& quote)
{
    for (const std::string& text : programTexts())
        for (std::size_t at = text.find(quote); at != std::string::npos; at = text.find(quote, at + 1)) {
            const bool startsWord = at == 0 || !letterOrDigit(static_cast<unsigned char>(text[at - 1])) ||
                                    !letterOrDigit(static_cast<unsigned char>(quote.front()));
            const std::size_t after = at + quote.size();
            const bool endsWord = after == text.size() || !letterOrDigit(static_cast<unsigned char>(text[after])) ||
                                  !letterOrDigit(static_cast<unsigned char>(quote.back()));
            if (startsWord && endsWord) return true;
        }
    return false;
}

TEST(HelpPages, EveryQuotedWindowButtonAndMessageTextIsOneTheProgramShows)
{
    std::set<std::string> pages;
    for (const auto& e : fs::directory_iterator(kSource / "demo/help"))
        if (e.path().extension() == ".html") pages.insert(e.path().string());
    ASSERT_GE(pages.size(), 7u);
    std::size_t quotes = 0;
    for (const std::string& page : pages) {
        SCOPED_TRACE(fs::path(page).filename().string());
        for (const std::string& quote : quotedTexts(testing_files::readAll(page))) {
            ++quotes;
            EXPECT_TRUE(shownByTheProgram(quote)) << "\u00ab" << quote << "\u00bb is shown by no window of the program";
        }
    }
    EXPECT_GT(quotes, 20u);  // the pages do quote the windows
}

TEST(HelpPages, QuotesAreFoundAsWholeTextsOnly)
{
    // The test's own reading: a quote must not pass as a piece of a longer word or be found in a comment.
    EXPECT_EQ(quotedTexts("a &laquo;Ok&raquo; b \u00abДа\r\n  нет\u00bb <b>Жирный</b>"),
              (std::vector<std::string>{"Ok", "Да нет", "Жирный"}));
    EXPECT_EQ(stringLiterals("x = \"a\\r\\nb\"; // \"comment\"\n char c = '\"'; /* \"no\" */ y(R\"(raw)\");"),
              (std::vector<std::string>{"a\r\nb", "raw"}));
    EXPECT_TRUE(shownByTheProgram("Установка комплектов упражнений"));  // the installer's title, blanks squeezed
    EXPECT_FALSE(shownByTheProgram("Установка комплектов упражнения"));
    EXPECT_FALSE(shownByTheProgram("Удал"));  // a piece of a caption is no caption
}

} // namespace
} // namespace tsr
