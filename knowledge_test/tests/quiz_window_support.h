// The test window on a small bank: a start folder and a scratch folder, banks made with the bank writer,
// and waiting for the window's event-loop work.
#pragma once

#include "knowledge_test/question_bank_writer.h"
#include "platform/table_store.h"
#include "platform/testing/test_files.h"
#include "platform/testing/wait_until.h"
#include "platform/ui/browser.h"
#include "platform/ui/form.h"
#include "shell/base/settings.h"
#include "shell/base/tests/exercise_test_script.h"

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace tsr::testing_ktest {

namespace fs = std::filesystem;

using testing_wait::waitUntil;

/// One question line: number, section, number in section, points, type, mask.
inline std::string line(int n, const std::string& mask, const std::string& type = " ")
{
    return std::to_string(n) + "|1|" + std::to_string(n) + "|1|" + type + "|" + mask;
}

/// Page texts: a style part, a description block and a block "<p>Q n</p>" per question 1..n.
inline std::string pages(int n)
{
    std::string out = "<style>p{color:#123456}</style>[DESCR]<p>About the test</p>[DESCR]\r\n";
    for (int i = 1; i <= n; ++i) {
        const std::string tag = "[QUE" + std::to_string(i) + "]";
        out += tag + "<p>Q " + std::to_string(i) + "</p>" + tag + "\r\n";
    }
    return out;
}

class TestWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_fixture::prepareWindows();
        fs::create_directories(folder_ / "start");
        fs::create_directories(folder_ / "temp");
        createSettings(makeSettings((folder_ / "start").string(), (folder_ / "temp").string()));
        fs::create_directories(settings().PATHTMP);
    }
    void TearDown() override
    {
        for (Form* f : Form::liveWindows()) f->release();
        QApplication::processEvents();
    }

    std::string bankPath() const { return settings().PATHAPP + "/Korvane.mtd"; }
    void writeBank(const std::string& testd, const std::string& testc)
    {
        ASSERT_EQ(writeTestBank(bankPath(), testd, testc, {}), "0");
    }
    std::vector<std::string> scratchFiles() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(settings().PATHTMP)) names.push_back(e.path().filename().string());
        return names;
    }

    testing_files::TempFolder folder_{"ktest-ui"};
};

} // namespace tsr::testing_ktest
