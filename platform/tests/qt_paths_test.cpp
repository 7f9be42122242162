// Paths handed to Qt and taken back from it (the file chooser's answer), Cyrillic and old-system names included.
#include "platform/ui/qt_paths.h"

#include "platform/cp1251.h"
#include "platform/file_system.h"
#include "platform/testing/test_files.h"

#include <QFile>

#include <gtest/gtest.h>

namespace tsr {
namespace {

using namespace testing_files;

TEST(QtPaths, CyrillicPathsReachQtAsTheirLetters)
{
    EXPECT_EQ(qtPath(utf8ToCp1251("/home/Учебный класс 1/урок 1.pcg")), QStringLiteral("/home/Учебный класс 1/урок 1.pcg"));
    EXPECT_EQ(pathFromQt(QStringLiteral("/home/Учебный класс 1/урок 1.pcg")), utf8ToCp1251("/home/Учебный класс 1/урок 1.pcg"));
    EXPECT_EQ(pathFromQt(QString()), "");
}

// What the chooser answers for each file of a folder opens that very file.
TEST(QtPaths, EveryChosenFileOpensUnderItsRealName)
{
    const std::string names[] = {"урок 1.pcg", "\xF3\xF0\xEE\xEA 2.pcg" /* урок in Windows-1251 */, "日本.pcg",
                                 "\xD0\xBF\xD1.pcg" /* cut inside a letter */};
    TempFolder dir;
    fs::create_directory(dir / "\xCF\xE0\xEF\xEA\xE0");  // Папка in Windows-1251
    for (const std::string& folder : {std::string(), std::string("\xCF\xE0\xEF\xEA\xE0")}) {
        for (const std::string& n : names) {
            const fs::path onDisk = folder.empty() ? dir / n : dir / folder / n;
            writeAll(onDisk, n);
            // Qt reads the name as UTF-8, bytes it cannot read becoming replacement characters.
            const std::string chosen = pathFromQt(QFile::decodeName(QByteArray::fromStdString(onDisk.string())));
            EXPECT_EQ(readWholeFile(chosen), std::optional<std::string>(n)) << onDisk.string();
            EXPECT_EQ(toSystemPath(chosen), onDisk.string());
        }
    }
}

} // namespace
} // namespace tsr
