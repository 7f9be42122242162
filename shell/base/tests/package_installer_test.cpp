// The package installer driven through its named controls above the exercise dialog.
#include "shell/base/tests/exercise_test_script.h"
#include "shell/base/tests/package_test_fixture.h"

#include "common/merge_container.h"
#include "platform/ui/desktop_services.h"
#include "shell/base/ui/exercise_dialog.h"
#include "shell/base/ui/package_installer.h"

#include <QAction>

#include <gtest/gtest.h>

namespace tsr {
namespace {

using namespace testing_fixture;

// A test queues the chooser's answers and the steps for each window first, then calls run(), which
// opens the exercise dialog and lets the script work through them. The messages shown are
// collected in robot.seen and checked afterwards.
class Installer : public ::testing::Test {
protected:
    Folders f{"installer"};
    MessageRobot robot;
    Script script;
    std::vector<FileDialogRequest> requests;
    // An empty optional stands for a cancelled chooser.
    std::deque<std::optional<std::string>> chooser;  // what the file chooser answers, in turn

    void SetUp() override
    {
        prepareWindows();
        setHideDeleted(true);
        unsetenv(kPackageKeyVariable);
        setOpenFileDialogHook([this](const FileDialogRequest& r) -> std::optional<QString> {
            // Recorded before an answer is picked, so cancelled requests count as well.
            requests.push_back(r);
            // Running out of answers acts as a cancel; front() on an empty deque would be
            // undefined.
            if (chooser.empty()) return std::nullopt;
            // Copied, because pop_front destroys the element.
            auto next = chooser.front();
            chooser.pop_front();
            if (!next) return std::nullopt;
            return QString::fromStdString(*next);
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it must be gone before the fixture is.
        setOpenFileDialogHook(nullptr);
        for (Form* w : Form::liveWindows()) w->release();
        // Events left by the released windows are handled now, before the tables close, and not in
        // the middle of the next test.
        QApplication::processEvents();
        CLOSEEXES();
    }
    // The file name on disk and the base name in the description are separate, so a test can make
    // them differ. Returns the full path for the chooser queue.
    std::string package(const std::string& file, const char* display, const std::string& base)
    {
        const std::string path = f.work + file;
        // EXPECT, since a fatal assertion can't be used in a function that returns a value.
        EXPECT_TRUE(makePackage(path, description(display, base), base, f.work,
                                {exercise("A", "Первое упражнение"), exercise("B", "Второе упражнение")}));
        return path;
    }
    // The folder button of the path box.
    static void choose(Form* w)
    {
        auto* box = w->get<TextBox>("txtFP");
        ASSERT_FALSE(box->actions().isEmpty());
        // Triggering the action ends in the hook set in SetUp, which takes the next queued answer,
        // so no real file chooser has to be operated.
        box->actions().front()->trigger();
    }
    // Opens the installer from the exercise dialog, then runs the given steps in it.
    void inInstaller(const std::function<void(Form*)>& act)
    {
        // Adds two steps, one in each window. Calling it twice queues two separate visits to the
        // installer, each starting from the exercise dialog.
        script.then("frmExerc", [](Form* d) { click(d, "ButPkg"); }).then("Winpcg", act);
    }
    // Queued last, so that the exercise dialog closes and LOADDATA can return.
    void cancelDialog()
    {
        script.then("frmExerc", [](Form* d) { click(d, "ButCans"); });
    }
    void run()
    {
        script.start();
        LOADDATA();
        // A step whose window never appeared would otherwise go unnoticed, along with the checks
        // inside it.
        EXPECT_EQ(script.done(), script.size());
    }
    std::uint32_t catalogueCount()
    {
        // Closed before and after, so the count comes from a newly opened catalogue and nothing
        // stays open for what follows.
        closeAll();
        EXPECT_NE(openCatalogue(f.exerc), CatalogueOpening::Busy);
        const auto n = static_cast<std::uint32_t>(catalogueEntries().size());
        closeAll();
        return n;
    }
};

TEST_F(Installer, AFileChosenUnderAnotherNameIsInstalledUnderItsBaseNameAndChosen)
{
    chooser.push_back(package("lesson.pcg", "Урок первый", "NAV1"));
    // Filled inside the steps and checked after run(), when the windows are gone. The lambdas hold
    // them by reference, so they must live until then.
    QStringList listed;
    QString chosenEntry;
    bool installerGone = false;
    inInstaller([&](Form* w) {
        EXPECT_EQ(w->size(), QSize(450, 300));
        EXPECT_EQ(w->control("lblTitle")->geometry(), QRect(5, 10, 440, 20));
        EXPECT_EQ(w->get<QLabel>("lblTitle")->text(), "Установка  комплектов упражнений");
        EXPECT_EQ(w->get<QLabel>("lbl1")->text(), "Выбор файла с комплектом");
        EXPECT_EQ(w->control("txtFP")->geometry(), QRect(30, 70, 390, 25));
        EXPECT_EQ(w->get<TextBox>("txtFP")->maxLength(), 255);
        EXPECT_EQ(w->control("ButOk")->geometry(), QRect(120, 180, 100, 20));
        EXPECT_EQ(w->control("ButCanc")->geometry(), QRect(225, 180, 100, 20));
        EXPECT_EQ(w->get<OwnerButton>("ButOk")->cargo(), "1");
        EXPECT_EQ(w->get<OwnerButton>("ButCanc")->text(), "Отмена");
        choose(w);
        EXPECT_EQ(w->get<TextBox>("txtFP")->text(), QString::fromStdString(f.work + "lesson.pcg"));
        click(w, "ButOk");
    });
    // After a successful install the script is back in the exercise dialog, which must already
    // show the new package and its exercises.
    script.then("frmExerc", [&](Form* d) {
        installerGone = Form::find("Winpcg") == nullptr;
        chosenEntry = d->get<ComboList>("cboPCG")->currentText();
        auto* l = d->get<ListBox>("ListExerc");
        for (int i = 0; i < l->count(); ++i) listed << l->item(i)->text().trimmed();
        click(d, "ButCans");
    });
    run();
    // The first message comes from opening the exercise dialog while no package is installed. The
    // refusal test below, which installs one beforehand, doesn't get it.
    EXPECT_EQ(robot.seen, (QStringList{"Отсутствует файл комплекта", "Комплект упражнений установлен.\r\nПриятной работы!"}));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].filterName, "Файл комплекта (pcg)");
    EXPECT_EQ(requests[0].pattern, "*.pcg");
    EXPECT_EQ(requests[0].startFolder, QString::fromStdString(f.start + "/"));
    EXPECT_TRUE(installerGone);
    EXPECT_EQ(chosenEntry, "Урок первый");
    EXPECT_EQ(listed, (QStringList{"Первое упражнение", "Второе упражнение"}));
    // The base name in the description, NAV1, decides the installed name; the name of the chosen
    // file, lesson.pcg, is dropped.
    EXPECT_TRUE(fs::exists(f.exerc + "NAV1.pcg"));
    EXPECT_FALSE(fs::exists(f.exerc + "lesson.pcg"));
    EXPECT_EQ(catalogueCount(), 1u);
}

TEST_F(Installer, InstallingTwiceIsRefusedAndTheDialogKeepsItsPath)
{
    const std::string path = package("a.pcg", "Обгон", "OVT");
    // Queued twice because each of the two visits asks the chooser once.
    chooser.push_back(path);
    chooser.push_back(path);
    inInstaller([&](Form* w) {
        choose(w);
        click(w, "ButOk");
    });
    inInstaller([&](Form* w) {
        choose(w);
        click(w, "ButOk");
    });
    // The refusal leaves the installer open, so the next step is for the same window and needs no
    // new visit through the exercise dialog.
    script.then("Winpcg", [&](Form* w) {
        EXPECT_EQ(w->get<TextBox>("txtFP")->text(), QString::fromStdString(path));
        click(w, "ButCanc");
    });
    cancelDialog();
    // Nothing is read here: the lambda reads the installed file when it is called, after run(), to
    // show that it still equals its source byte for byte.
    const auto before = [&] { return readWholeFile(f.exerc + "OVT.pcg"); };
    run();
    EXPECT_EQ(robot.seen, (QStringList{"Отсутствует файл комплекта", "Комплект упражнений установлен.\r\nПриятной работы!",
                                       "Комплект уже установлен"}));
    EXPECT_EQ(catalogueCount(), 1u);
    EXPECT_EQ(before(), readWholeFile(path));
}

TEST_F(Installer, ACancelledSecondChoiceKeepsTheFirstAndTypedPathsAreNotUsed)
{
    const std::string first = package("first.pcg", "Первый", "FIRST");
    const std::string typed = package("typed.pcg", "Набранный", "TYPED");
    // One answer for each choose() below: the first gives a path, the second cancels.
    chooser.push_back(first);
    chooser.push_back(std::nullopt);
    inInstaller([&](Form* w) {
        // Typing alone installs nothing and tells nothing.
        QTest::keyClicks(w->control("txtFP"), QString::fromStdString(typed));
        click(w, "ButOk");
        // The window is still open after OK, so the typed path was not accepted.
        EXPECT_EQ(Form::find("Winpcg"), w);
        choose(w);
        choose(w);
        EXPECT_EQ(w->get<TextBox>("txtFP")->text(), QString::fromStdString(first));
        click(w, "ButOk");
    });
    cancelDialog();
    run();
    // The exact list also shows that the earlier click on OK, with just a typed path, brought up
    // no message.
    EXPECT_EQ(robot.seen, (QStringList{"Отсутствует файл комплекта", "Комплект упражнений установлен.\r\nПриятной работы!"}));
    EXPECT_TRUE(fs::exists(f.exerc + "FIRST.pcg"));
    EXPECT_FALSE(fs::exists(f.exerc + "TYPED.pcg"));
}

TEST_F(Installer, RefusalsAreToldAndTheInstallerStaysOpen)
{
    writeFile(f.work + "junk.pcg", "not a package at all");
    const std::string evil = f.work + "evil.pcg";
    // The base name in this description leads out of the exercise folder. The package must be
    // refused for that name, and the checks at the end look for evil.pcg in the root and start
    // folders.
    ASSERT_TRUE(MERGEFILE(evil, {}, true, scramblePackageText(w("Злой%../../evil%"))));
    // Has the same base name as the package installed next but another display name, so it is a
    // different package competing for OVT.pcg.
    const std::string taken = package("taken.pcg", "Другой", "OVT");
    ASSERT_EQ(makePackage(f.exerc + "OVT.pcg", description("Обгон", "OVT"), "OVT", f.work), true);
    // The catalogue is open while installPackage enters OVT, and closed again before the dialog
    // opens it for itself.
    ASSERT_NE(openCatalogue(f.exerc), CatalogueOpening::Busy);
    ASSERT_EQ(installPackage(f.exerc + "OVT.pcg", f.exerc).result, InstallResult::Installed);
    closeAll();
    // More members than a package may hold: refused on the count alone.
    const std::string many = f.work + "many.pcg";
    // The loop runs while the size is still within the limit, so it ends one above it: with the
    // 256 named in the message, 257 members, x0 to x256.
    std::vector<std::pair<std::string, std::string>> members;
    while (members.size() <= kMaxPackageMembers) members.emplace_back("x" + std::to_string(members.size()), "");
    ASSERT_TRUE(writeContainer(many, scramblePackageText(w("Много%MANY%")), members));
    // The order here is the order of the messages checked below.
    for (const std::string& p : {f.work + "junk.pcg", evil, taken, many}) chooser.push_back(p);
    inInstaller([&](Form* w) {
        // All four refusals happen in a single visit, which works only if the installer stays open
        // after each one.
        for (int i = 0; i < 4; ++i) {
            choose(w);
            click(w, "ButOk");
        }
        EXPECT_EQ(Form::find("Winpcg"), w);
        click(w, "ButCanc");
    });
    cancelDialog();
    run();
    // Fatal, because the lines below index the list. Exactly four also means that no message
    // beyond the refusals appeared.
    ASSERT_EQ(robot.seen.size(), 4);
    EXPECT_EQ(robot.seen[0], "Файл не является\r\nкомплектом упражнений");
    EXPECT_EQ(robot.seen[1], "Недопустимое имя файла\r\nв описании комплекта");
    EXPECT_EQ(robot.seen[2], "Файл комплекта с этим именем\r\nуже занят другим комплектом");
    EXPECT_EQ(robot.seen[3], "Файл комплекта поврежден:\r\nв нем больше 256 файлов");
    EXPECT_FALSE(fs::exists(f.exerc + "MANY.pcg"));
    EXPECT_FALSE(fs::exists(f.root / "evil.pcg"));
    EXPECT_FALSE(fs::exists(f.root / "start" / "evil.pcg"));
    // The one entry is OVT from the preparation; none of the refused files was added.
    EXPECT_EQ(catalogueCount(), 1u);
}

TEST_F(Installer, SetnewpcgTellsWhetherItInstalled)
{
    // SETNEWPCG is called directly here, without the exercise dialog, so the test itself has to
    // create the tables and open the catalogue.
    ASSERT_TRUE(createExerciseTables());
    ASSERT_NE(openCatalogue(f.exerc), CatalogueOpening::Busy);
    script.then("Winpcg", [](Form* w) { click(w, "ButCanc"); });
    script.start();
    // Cancelling counts as not installed.
    EXPECT_FALSE(SETNEWPCG());
    EXPECT_EQ(script.done(), 1u);

    chooser.push_back(package("x.pcg", "Икс", "XX"));
    // A script of its own, since the first one has already been started and run through.
    Script second;
    second.then("Winpcg", [](Form* w) {
        choose(w);
        click(w, "ButOk");
    });
    second.start();
    EXPECT_TRUE(SETNEWPCG());
    // Success closes the installer by itself; the script has no step that cancels it.
    EXPECT_EQ(Form::find("Winpcg"), nullptr);
}

} // namespace
} // namespace tsr
