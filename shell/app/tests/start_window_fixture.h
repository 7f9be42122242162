// The start window made as start-up makes it, in a start folder and a temp folder of the test's own.
#pragma once

#include "platform/ui/form.h"
#include "shell/app/startup.h"

#include <QApplication>
#include <QDir>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

namespace tsr {

class StartWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = std::filesystem::temp_directory_path() / ("tsr-start-" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "start");
        std::filesystem::create_directories(root / "temp");
        setenv("TMPDIR", (root / "temp").c_str(), 1);
        QDir::setCurrent(QString::fromStdString((root / "start").string()));
        ASSERT_TRUE(startUp(std::nullopt, true));
        spl = Form::find("WinSpl");
        ASSERT_NE(spl, nullptr);
    }
    void TearDown() override
    {
        for (Form* f : Form::liveWindows()) f->release();
        QApplication::processEvents();
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
    Form* spl = nullptr;
};

} // namespace tsr
