// A start folder and a scratch folder for one test, with banks written into
// the start folder and everything the test leaves dropped afterwards.
#pragma once

#include "knowledge_test/question_bank.h"
#include "knowledge_test/question_bank_writer.h"
#include "knowledge_test/quiz_run.h"
#include "platform/table_store.h"
#include "platform/testing/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tsr::testing_bank {

namespace fs = std::filesystem;

class BankFixture : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(app());
        fs::create_directories(scratch());
    }
    void TearDown() override { ALTX(pathTmp()); }

    fs::path app() const { return folder_ / "app"; }
    fs::path scratch() const { return folder_ / "tmp"; }
    std::string pathApp() const { return app().string(); }
    std::string pathTmp() const { return scratch().string() + "/"; }
    std::string bankPath() const { return (app() / "Korvane.mtd").string(); }

    void writeBank(const std::string& testd, const std::string& testc, const std::vector<std::string>& media = {}) {
        ASSERT_EQ(writeTestBank(bankPath(), testd, testc, media), "0");
    }
    LoadOutcome load() { return LOADTEST(state, pathApp(), pathTmp()); }

    std::vector<std::string> scratchFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(scratch())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TestState state;
    testing_files::TempFolder folder_{"ktest"};
};

/// Question lines 1..n joined by CR LF, each with the mask.
inline std::string numberedLines(int n, const std::string& mask = "0100") {
    std::string out;
    for (int i = 1; i <= n; ++i) out += (i > 1 ? "\r\n" : "") + std::to_string(i) + "|1|" + std::to_string(i) + "|1| |" + mask;
    return out;
}

/// Page texts with a block "<p>Q n</p>" for questions 1..n.
inline std::string numberedPages(int n) {
    std::string out = "<style>b{}</style>[DESCR]<p>About</p>[DESCR]\r\n";
    for (int i = 1; i <= n; ++i) {
        const std::string tag = "[QUE" + std::to_string(i) + "]";
        out += tag + "<p>Q " + std::to_string(i) + "</p>" + tag + "\r\n";
    }
    return out;
}

inline double num(Table& t, const char* f) { return std::get<double>(t.get(f)); }
inline std::string txt(Table& t, const char* f) { return std::get<std::string>(t.get(f)); }

}  // namespace tsr::testing_bank
