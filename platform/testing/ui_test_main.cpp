// Test main for window tests: a headless QApplication with a large virtual screen.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "platform/ui/browser_start.h"
#include "platform/ui/display_start.h"
#include "platform/ui/controls.h"
#include "platform/ui/fonts.h"
#include "platform/ui/qt_translation.h"

#include <gtest/gtest.h>

namespace {

// The offscreen platform takes its screen from a small JSON file, written at `path`.
std::string offscreenConfig(const QString& path)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.write(R"({"screens":[{"name":"tsr","x":0,"y":0,"width":1280,"height":1024,"logicalDpi":96,"logicalDpiBase":96,"dpr":1}]})");
    }
    return "offscreen:configfile=" + path.toStdString();
}

} // namespace

int main(int argc, char** argv)
{
    QString screenFile;
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        screenFile = QDir::temp().filePath(QStringLiteral("tsr-offscreen-%1.json").arg(getpid()));
        const std::string platform = offscreenConfig(screenFile);
        setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    }
    ::testing::InitGoogleTest(&argc, argv);
    tsr::prepareBrowserStart();       // as the program does
    tsr::prepareDisplayConnection();  // as the program does
    tsr::prepareFontConfiguration();  // as the program does
    QApplication app(argc, argv);
    tsr::installProgramLook();  // as start-up does
    tsr::loadQtTranslation();   // as start-up does
    const int failed = RUN_ALL_TESTS();
    // Kept until now: death tests start this program again, with the same platform setting.
    if (!screenFile.isEmpty()) QFile::remove(screenFile);
    return failed;
}
