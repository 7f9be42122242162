// The folders a program start finds in the tests that run the whole program: the demo packages and test bank in
// the start folder, and a kept log of trainee CADET.
#pragma once

#include "analysis/tests/log_fixture.h"
#include "platform/table_store.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace tsr::testing_fixture {

/// start/EXERCISE with the demo packages and their catalogue, start/MVR, and the demo test bank.
inline void makeStartFolder(const std::filesystem::path& start)
{
    namespace fs = std::filesystem;
    fs::create_directories(start / "EXERCISE");
    fs::create_directories(start / "MVR");
    for (const auto& e : fs::directory_iterator(TSR_DEMO_EXERCISE)) fs::copy_file(e.path(), start / "EXERCISE" / e.path().filename());
    fs::copy_file(TSR_DEMO_TEST_BANK, start / "Korvane.mtd");
}

/// A kept log MVR/CADET_01.mvr: twelve records, 12 s apart, one target closing, the title "Crossing".
inline bool writeKeptLog(const std::filesystem::path& start)
{
    std::vector<testing_logs::Row> rows;
    for (int i = 0; i < 12; ++i) {
        char t[9];
        std::snprintf(t, sizeof t, "00:%02d:%02d", i * 12 / 60, i * 12 % 60);
        rows.push_back({t, 90, 12, {testing_logs::target(270, 10, 90, 6 - i * 0.3)}});
    }
    const bool written = testing_logs::writeLog((start / "MVR" / "CADET_01.mvr").string(), rows, "#Crossing");
    closeAll();
    return written;
}

} // namespace tsr::testing_fixture
