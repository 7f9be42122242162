// The package lists of tools/install-deps.sh hold what the program needs: for each list a command installs, every
// face the program draws its families and symbol characters with, Qt's Russian translation and the help viewer the
// demo command chooses come from a package of that list. A package installed by hand on this machine makes the face
// or the file exist, but does not put it into a list: the test names the package that a list lacks.
#include "platform/testing/faces_drawing.h"
#include "platform/ui/fonts.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <fontconfig/fontconfig.h>
#include <map>
#include <optional>
#include <set>

#include <gtest/gtest.h>

namespace tsr {
namespace {

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString source(const char* file) { return QStringLiteral(TSR_SOURCE_DIR "/") + file; }

// The packages a list names, as the install script gives them.
std::set<QString> listed(const QStringList& purposes)
{
    std::set<QString> out;
    for (const QString& purpose : purposes)
        for (const QString& p : run("bash", {source("tools/install-deps.sh"), "--list", purpose}).split('\n', Qt::SkipEmptyParts))
            out.insert(p.trimmed());
    return out;
}

// The Debian package each file was installed by (asked of dpkg once for all of them); none when none was.
std::map<QString, QString> packagesOf(const std::set<QString>& files)
{
    std::map<QString, QString> out;
    std::map<QString, QString> asked;  // the path dpkg knows -> the file it stands for
    for (const QString& f : files) {
        asked[f] = f;
        if (const QString real = QFileInfo(f).canonicalFilePath(); !real.isEmpty()) asked.emplace(real, f);
    }
    QStringList paths;
    for (const auto& [path, file] : asked) paths << path;
    for (const QString& line : run("dpkg-query", QStringList{"-S"} + paths).split('\n', Qt::SkipEmptyParts)) {
        const int colon = line.indexOf(": ");
        if (colon < 0) continue;
        const auto it = asked.find(line.mid(colon + 2).trimmed());
        if (it != asked.end()) out.emplace(it->second, line.left(colon).section(',', 0, 0).trimmed());
    }
    return out;
}
QString packageOf(const QString& file)
{
    const auto found = packagesOf({file});
    return found.empty() ? QString() : found.begin()->second;
}

// Each command's lists: what it installs before it builds or runs anything.
const std::map<QString, QStringList>& commands()
{
    static const std::map<QString, QStringList> c = {
        {"the demo command (tools/install-deps.sh demo)", {"demo"}},
        {"the test command (tools/install-deps.sh)", {"all"}},
    };
    return c;
}

// For each need (the reason) some of its files (all faces that would do, or the one file) come from a package
// of every list: on a machine with nothing but that list's packages the need is met.
void expectEveryListHolds(const std::map<QString, QStringList>& needs)
{
    for (const auto& [command, purposes] : commands()) {
        SCOPED_TRACE(command.toStdString());
        const std::set<QString> packages = listed(purposes);
        ASSERT_FALSE(packages.empty());
        std::set<QString> all;
        for (const auto& [reason, files] : needs) all.insert(files.begin(), files.end());
        const std::map<QString, QString> owner = packagesOf(all);
        for (const auto& [reason, files] : needs) {
            QStringList from;
            bool met = false;
            for (const QString& file : files) {
                const auto it = owner.find(file);
                const QString package = it == owner.end() ? QString() : it->second;
                from << file + " (" + (package.isEmpty() ? QStringLiteral("no package") : package) + ")";
                met = met || packages.count(package);
            }
            EXPECT_TRUE(met) << reason.toStdString() << ": none of " << from.join(", ").toStdString()
                             << " comes from a package the list installs";
        }
    }
}

// The font files fontconfig has for a family, or of any family for a character.
QStringList fontFiles(const QString& family, std::optional<char32_t> character = std::nullopt)
{
    QStringList files;
    FcPattern* pattern = FcPatternCreate();
    if (!family.isEmpty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
    FcCharSet* chars = nullptr;
    if (character) {
        chars = FcCharSetCreate();
        FcCharSetAddChar(chars, *character);
        FcPatternAddCharSet(pattern, FC_CHARSET, chars);
    }
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    if (FcFontSet* set = FcFontList(nullptr, pattern, objects)) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch) files << QString::fromUtf8(reinterpret_cast<char*>(file));
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    if (chars) FcCharSetDestroy(chars);
    FcPatternDestroy(pattern);
    return files;
}

TEST(InstallLists, EveryFaceTheWindowsDrawTheirFamiliesWithIsInstalledByEachList)
{
    std::map<QString, QStringList> needs;
    for (const QString& windows : windowsFamilies()) {
        const QString family = installedFamily(windows);
        const QStringList found = fontFiles(family);
        ASSERT_FALSE(found.isEmpty()) << "no face of " << family.toStdString() << " for " << windows.toStdString();
        needs[windows + " (" + family + ")"] = found;
    }
    expectEveryListHolds(needs);
}

TEST(InstallLists, EverySymbolCharacterHasAFaceEachListInstalls)
{
    std::map<QString, QStringList> needs;
    for (const SymbolGlyph& g : symbolGlyphs()) {
        const char32_t c = g.unicode;
        const QString reason = QStringLiteral("%1 character %2 (U+%3)").arg(g.family).arg(g.code).arg(int(c), 4, 16, QChar('0'));
        EXPECT_FALSE(testing_fonts::facesDrawing(QString::fromUcs4(&c, 1), makeFont({g.family, 12})).isEmpty())
            << reason.toStdString() << " has no face that draws it";
        needs[reason] = fontFiles(QString(), c);  // any face that holds it: Qt falls back to it
    }
    expectEveryListHolds(needs);
}

TEST(InstallLists, QtsRussianTranslationLoadsFromAPackageOfEachList)
{
    // The window tests' start loads it as the program's start does; a dialog's label shows it.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Перейти к:"));
    const QString file = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ru.qm";
    ASSERT_TRUE(QFile::exists(file));
    expectEveryListHolds({{"Qt's Russian translation", {file}}});
}

// The desktop file the demo command makes the CHM viewer ("xdg-mime default NAME.desktop ...").
QString demoHelpViewer()
{
    QFile f(source("tools/run-demo.sh"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const auto m = QRegularExpression(QStringLiteral("xdg-mime default (\\S+\\.desktop)")).match(QString::fromUtf8(f.readAll()));
    return m.hasMatch() ? m.captured(1) : QString();
}

TEST(InstallLists, TheHelpViewerTheDemoCommandChoosesAndItsOpenerComeFromEachList)
{
    const QString desktop = demoHelpViewer();
    ASSERT_FALSE(desktop.isEmpty()) << "tools/run-demo.sh chooses no help viewer";
    const QString entry = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktop);
    ASSERT_FALSE(entry.isEmpty()) << desktop.toStdString() << " is not installed";
    QFile f(entry);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto exec = QRegularExpression(QStringLiteral("(?m)^Exec=(\\S+)")).match(QString::fromUtf8(f.readAll()));
    ASSERT_TRUE(exec.hasMatch());
    std::map<QString, QStringList> needs = {{"the help viewer's desktop entry", {entry}}};
    const QString viewer = QStandardPaths::findExecutable(exec.captured(1));
    ASSERT_FALSE(viewer.isEmpty()) << exec.captured(1).toStdString() << " is not installed";
    needs["the help viewer"] = {viewer};
    // The help button opens the file through xdg-open, which knows a CHM file by the shared MIME database.
    for (const char* tool : {"xdg-open", "xdg-mime", "file"}) {
        const QString path = QStandardPaths::findExecutable(tool);
        ASSERT_FALSE(path.isEmpty()) << tool << " is not installed";
        needs[QStringLiteral("opening the help file (%1)").arg(tool)] = {path};
    }
    needs["the CHM file's type"] = {"/usr/share/mime/packages/freedesktop.org.xml"};
    expectEveryListHolds(needs);
}

TEST(InstallLists, TheReadmesHeadlessLineFindsItsVirtualScreenInTheDemoCommandsLists)
{
    // Without a display the demo command installs its headless list, then tells the xvfb-run line.
    const std::set<QString> packages = listed({"demo", "headless"});
    for (const char* tool : {"xvfb-run", "Xvfb", "xauth"}) {
        const QString path = QStandardPaths::findExecutable(tool);
        ASSERT_FALSE(path.isEmpty()) << tool << " is not installed";
        EXPECT_TRUE(packages.count(packageOf(path))) << tool << " comes from " << packageOf(path).toStdString();
    }
    QFile demo(source("tools/run-demo.sh"));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(demo.readAll()).contains("tools/install-deps.sh headless"));
}

} // namespace
} // namespace tsr
