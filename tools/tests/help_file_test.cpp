// The demo folder's help file, Korvane.chm, as a CHM reader sees it: every page is there, in Russian, and every link
// and contents entry leads to a page of the file.
#include "platform/cp1251.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

namespace tsr {
namespace {

namespace fs = std::filesystem;

std::string run(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        pclose(p);
    }
    return out;
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The names enum_chmLib lists: its rows end in the member's name, "/index.html" and the like.
std::set<std::string> members(const std::string& listing)
{
    std::set<std::string> names;
    std::istringstream in(listing);
    for (std::string line; std::getline(in, line);) {
        const size_t slash = line.find("\t/");
        if (slash != std::string::npos) names.insert(line.substr(slash + 2));
    }
    return names;
}

class HelpFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(TSR_HELP_FILE));
        names = members(run("enum_chmLib '" TSR_HELP_FILE "'"));
        ASSERT_FALSE(names.empty()) << "enum_chmLib (Debian package libchm-bin) lists nothing";
        out = fs::temp_directory_path() / ("tsr-help-" + std::to_string(getpid()));
        fs::remove_all(out);
        run("extract_chmLib '" TSR_HELP_FILE "' '" + out.string() + "' >/dev/null");
    }
    void TearDown() override { fs::remove_all(out); }
    std::set<std::string> names;
    fs::path out;
};

TEST_F(HelpFile, HoldsEveryPageInRussian)
{
    struct Page {
        const char* name;
        const char* says;  // a phrase the page holds (UTF-8 here, Windows-1251 in the file)
    };
    const Page pages[] = {
        {"index.html", "интерактивное учебное пособие для судоводителей"},
        {"radar.html", "Alt+S"},
        {"radar.html", "Выбор упражнения для тренинга"},
        {"analysis.html", "Создать отчет"},
        {"board.html", "Рассчитать"},
        {"test.html", "Завершить тест"},
        {"packages.html", "pcg.set"},
        {"folders.html", "ErrorLog.htm"},
    };
    for (const Page& p : pages) {
        SCOPED_TRACE(p.name);
        ASSERT_TRUE(names.count(p.name)) << "not in the help file";
        const std::string text = readFile(out / p.name);
        EXPECT_NE(text.find(utf8ToCp1251(p.says)), std::string::npos);
        EXPECT_NE(text.find("charset=windows-1251"), std::string::npos);
    }
}

TEST_F(HelpFile, EveryLinkAndContentsEntryLeadsToAPageOfTheFile)
{
    ASSERT_TRUE(names.count("toc.hhc"));
    const std::regex link(R"re((?:href|value)="([a-z]+\.(?:html|css))")re");
    int pagesSeen = 0, linksSeen = 0;
    for (const std::string& name : names) {
        if (!name.ends_with(".html") && name != "toc.hhc") continue;
        ++pagesSeen;
        const std::string text = readFile(out / name);
        for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it, ++linksSeen)
            EXPECT_TRUE(names.count((*it)[1].str())) << name << " links to " << (*it)[1].str();
    }
    EXPECT_GE(pagesSeen, 8);  // the seven pages and the contents at least
    EXPECT_GT(linksSeen, 20);
    // The contents names every page.
    const std::string toc = readFile(out / "toc.hhc");
    for (const std::string& name : names)
        if (name.ends_with(".html")) EXPECT_NE(toc.find("\"" + name + "\""), std::string::npos) << name;
}

} // namespace
} // namespace tsr
