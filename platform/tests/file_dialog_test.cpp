// The system's file chooser, driven with real keys: it gives the chosen file and leaves no settings file of
// its own behind (the program keeps no configuration).
#include "platform/testing/test_files.h"
#include "platform/ui/desktop_services.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

namespace tsr {
namespace {

namespace fs = std::filesystem;

// Every file below folder, for a message.
std::string filesBelow(const fs::path& folder)
{
    std::string out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (!e.is_directory()) out += e.path().string() + "\n";
    return out;
}

TEST(FileChooser, GivesTheChosenFileAndWritesNoSettings)
{
    testing_files::TempFolder folder{"chooser"};
    const fs::path home = folder.path() / "home", config = folder.path() / "config", start = folder.path() / "start";
    fs::create_directories(home);
    fs::create_directories(config);
    fs::create_directories(start);
    testing_files::writeAll(start / "lesson.pcg", "package");
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);

    // Types the file name into the chooser once it is up, and presses Enter.
    bool typed = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            if (!dialog || !dialog->isVisible() || typed) continue;
            auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
            if (!edit) continue;
            typed = true;
            QTest::keyClicks(edit, "lesson.pcg");
            QTest::keyClick(edit, Qt::Key_Return);
        }
    });
    poll.start(20);
    const auto chosen =
        openFileDialog({QStringLiteral("Файл комплекта (pcg)"), QStringLiteral("*.pcg"), QString::fromStdString(start.string())});
    poll.stop();
    EXPECT_TRUE(typed);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(fs::path(chosen->toStdString()), start / "lesson.pcg");
    QApplication::processEvents();
    EXPECT_EQ(filesBelow(home) + filesBelow(config), "") << "the chooser kept its history";
}

} // namespace
} // namespace tsr
