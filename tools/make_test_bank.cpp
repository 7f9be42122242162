// make_test_bank: builds a test bank from a readable question text.
//
//   make_test_bank OUTPUT.mtd QUESTIONS.txt
//
// The text (UTF-8, see knowledge_test/demo/README.md) gives the description
// page, the questions with their options and the media files; the bank gets
// the question lines as "testd", the page texts as "testc" and the media raw.
// A text the test could not show as meant fails the build.
#include "knowledge_test/question_bank.h"
#include "knowledge_test/question_bank_writer.h"
#include "platform/cp1251.h"
#include "platform/file_system.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace tsr;

struct Failure {
    std::string what;
};

struct Question {
    int section = 0, inSection = 0, points = 1;
    std::string text;                 // Windows-1251
    std::vector<std::string> options; // Windows-1251
    std::string mask;
};

struct Source {
    std::string comment = " ";
    std::vector<std::string> style, description, media;
    std::vector<Question> questions;
};

class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    Source read() {
        const std::optional<std::string> text = readWholeFile(fromSystemPath(file_));
        if (!text) throw Failure{file_ + ": cannot be read"};
        std::istringstream in(*text);
        for (std::string line; std::getline(in, line);) {
            ++line_;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line[0] == '#') continue;
            take(line);
        }
        finishQuestion();
        if (src_.questions.size() < 20) fail("at least 20 questions are needed, there are " +
                                             std::to_string(src_.questions.size()));
        return src_;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw Failure{file_ + ":" + std::to_string(line_) + ": " + what};
    }

    // The text in Windows-1251; refused when the code page lacks a character
    // or the text would be taken for a page tag.
    std::string cp1251(const std::string& utf8) const {
        std::string out = utf8ToCp1251(utf8);
        if (cp1251ToUtf8(out) != utf8) fail("a character Windows-1251 cannot hold");
        if (out.find("[DESCR]") != std::string::npos || out.find("[QUE") != std::string::npos)
            fail("a text that looks like a page tag");
        return out;
    }

    int whole(const std::string& text, int lo, int hi) const {
        try {
            std::size_t used = 0;
            int v = std::stoi(text, &used);
            if (used == text.size() && v >= lo && v <= hi) return v;
        } catch (const std::exception&) {
        }
        fail("expected a whole number " + std::to_string(lo) + ".." + std::to_string(hi));
    }

    static bool key(const std::string& line, const std::string& k, std::string& value) {
        if (line.rfind(k, 0) != 0) return false;
        auto b = line.find_first_not_of(' ', k.size());
        value = b == std::string::npos ? std::string() : line.substr(b);
        return true;
    }

    void take(const std::string& line) {
        std::string v;
        if (key(line, "comment:", v)) src_.comment = cp1251(v);
        else if (key(line, "style:", v)) src_.style.push_back(cp1251(v));
        else if (key(line, "description:", v)) src_.description.push_back(cp1251(v));
        else if (key(line, "media:", v)) src_.media.push_back(v);
        else if (key(line, "section:", v)) startSection(whole(v, 1, 99));
        else if (key(line, "question:", v)) startQuestion(v);
        else if (key(line, "points:", v)) current().points = whole(v, 0, 999);
        else if (key(line, "+ ", v)) addOption(v, '1');
        else if (key(line, "- ", v)) addOption(v, '0');
        else fail("unknown line");
    }

    Question& current() {
        if (!open_) fail("no question started");
        return question_;
    }

    void startSection(int s) {
        finishQuestion();
        section_ = s;
        inSection_ = 0;
    }

    void startQuestion(const std::string& text) {
        finishQuestion();
        if (section_ == 0) fail("a question before the first section");
        if (text.empty()) fail("a question without text");
        question_ = Question{section_, ++inSection_, 1, cp1251(text), {}, {}};
        open_ = true;
    }

    void addOption(const std::string& text, char right) {
        Question& q = current();
        if (q.options.size() == 9) fail("more than 9 options");
        q.options.push_back(cp1251(text));
        q.mask.push_back(right);
    }

    void finishQuestion() {
        if (!open_) return;
        open_ = false;
        if (question_.options.size() < 2) fail("a question needs at least 2 options");
        if (question_.mask.find('1') == std::string::npos) fail("a question without a right option");
        if (src_.questions.size() == kMaxQuestionLines) fail("too many questions");
        src_.questions.push_back(question_);
    }

    std::string file_;
    int line_ = 0;
    Source src_;
    int section_ = 0, inSection_ = 0;
    bool open_ = false;
    Question question_;
};

// Question lines: number, section, number in section, points, a blank type
// (a choice among options) and the right mask; no sound or picture fields.
std::string questionLines(const Source& s) {
    std::string out;
    for (std::size_t i = 0; i < s.questions.size(); ++i) {
        const Question& q = s.questions[i];
        if (i) out += "\r\n";
        out += std::to_string(i + 1) + "|" + std::to_string(q.section) + "|" + std::to_string(q.inSection) + "|" +
               std::to_string(q.points) + "| |" + q.mask;
    }
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

std::string questionBlock(const Question& q) {
    std::string block = utf8ToCp1251("<p class=\"s\">Раздел ") + std::to_string(q.section) + ", " +
                        utf8ToCp1251("вопрос ") + std::to_string(q.inSection) + "</p>\r\n<p class=\"q\">" + q.text +
                        "</p>\r\n<ol class=\"opt\">\r\n";
    for (const auto& o : q.options) block += "<li>" + o + "</li>\r\n";
    return block + "</ol>";
}

// Style part, description block between two [DESCR], then one block per
// question between two copies of its tag.
std::string pageTexts(const Source& s) {
    std::string out;
    if (!s.style.empty()) out += "<style type=\"text/css\">\r\n" + joined(s.style) + "</style>\r\n";
    out += "[DESCR]\r\n" + joined(s.description) + "[DESCR]\r\n";
    for (std::size_t i = 0; i < s.questions.size(); ++i) {
        const std::string tag = "[QUE" + std::to_string(i + 1) + "]";
        out += tag + "\r\n" + questionBlock(s.questions[i]) + "\r\n" + tag + "\r\n";
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_test_bank OUTPUT.mtd QUESTIONS.txt\n";
        return 2;
    }
    try {
        const Source src = Reader(argv[2]).read();
        // The folders come as the system names them (UTF-8); the bank's calls take Windows-1251 paths.
        std::vector<std::string> media;
        for (const auto& m : src.media) {
            const fs::path p = fs::path(argv[2]).parent_path() / m;
            if (!fs::is_regular_file(p)) throw Failure{p.string() + ": media file missing"};
            media.push_back(fromSystemPath(p.string()));
        }
        const std::string rc =
            writeTestBank(fromSystemPath(argv[1]), questionLines(src), pageTexts(src), media, src.comment);
        if (rc != "0") throw Failure{std::string(argv[1]) + ": " + rc};
    } catch (const Failure& f) {
        std::cerr << "make_test_bank: " << f.what << "\n";
        std::error_code ec;
        fs::remove(argv[1], ec);
        return 1;
    }
    return 0;
}
