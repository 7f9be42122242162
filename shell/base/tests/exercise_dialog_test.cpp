// The exercise dialog driven through its named controls: opening, choosing, starting, cancelling, deleting.
#include "shell/base/tests/exercise_test_script.h"
#include "shell/base/tests/package_test_fixture.h"

#include "shell/base/ui/exercise_dialog.h"

#include <QShortcut>

#include <gtest/gtest.h>

namespace tsr {
namespace {

using namespace testing_fixture;

// Runs the exercise dialog as a user would and checks what it shows, what it reports and what it
// leaves behind. A test usually installs packages, queues steps on a Script and calls LOADDATA,
// which blocks while the dialog is open. Timers run the steps inside that call, and the robot
// answers message boxes in the same way, so expectations in a step see the dialog open and those
// after run() see it gone. Tables, windows and the RADAR entry are program-wide, so the fixture
// resets them around a test.
QStringList listTexts(Form* d)
{
    QStringList out;
    auto* l = d->get<ListBox>("ListExerc");
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
}

QStringList boxTexts(Form* d)
{
    QStringList out;
    auto* b = d->get<ComboList>("cboPCG");
    for (int i = 0; i < b->count(); ++i) out << b->itemText(i);
    return out;
}

// The form a title takes in the list: one blank, then the title filled up to 50 characters, so
// "Обгон" becomes 51 characters with 45 blanks behind it. A longer title would not be cut.
QString padded(const char* title) { return " " + QString::fromUtf8(title).leftJustified(50, ' '); }

// Presses a hot key of a window the way the toolkit delivers it.
void hotKey(Form* w, const QKeySequence& keys)
{
    for (QShortcut* s : w->findChildren<QShortcut*>())
        if (s->key() == keys) {
            // Emitting the signal does not depend on which window the desktop holds active. The
            // call returns after the handler, including a question it asks, so the caller can
            // check the result on its next line.
            emit s->activated();
            return;
        }
    ADD_FAILURE() << "no hot key " << keys.toString().toStdString();
}
const QKeySequence kAltD(Qt::ALT | Qt::Key_D);
// The dialog must own a shortcut for Alt+F4 as well: hotKey() fails the test when it finds none.
const QKeySequence kAltF4(Qt::ALT | Qt::Key_F4);

// GoogleTest makes a new fixture object for each test, so folders, queued answers and steps do not
// carry over from one test to the next.
class ExerciseDialog : public ::testing::Test {
protected:
    Folders f{"exdialog"};
    MessageRobot robot;
    Script script;

    void SetUp() override
    {
        prepareWindows();
        setHideDeleted(true);
        // Without the variable the packages are written and read with the built-in key, whatever
        // the caller's environment holds.
        unsetenv(kPackageKeyVariable);
        exerciseEntries().RADAR = nullptr;
    }
    // Cleans up even when a test stopped early. Windows go first, as they show the tables;
    // CLOSEEXES then drops the in-memory tables and closes the catalogue, which would otherwise
    // still be open for the next test.
    void TearDown() override
    {
        exerciseEntries().RADAR = nullptr;
        for (Form* w : Form::liveWindows()) w->release();
        QApplication::processEvents();
        CLOSEEXES();
    }
    // Installs packages into the exercise folder and the catalogue, as the installer would.
    void install(const std::vector<std::pair<const char*, std::vector<ExerciseRow>>>& packages)
    {
        ASSERT_NE(openCatalogue(f.exerc), CatalogueOpening::Busy);
        int n = 0;
        for (const auto& [display, rows] : packages) {
            // Base names follow the order in the call: PKG1, PKG2, PKG3. Tests name the installed
            // files by them. Counting restarts with a new call, so a second call in one test would
            // ask for PKG1 again.
            const std::string base = "PKG" + std::to_string(++n);
            const std::string path = f.work + base + ".pcg";
            ASSERT_TRUE(makePackage(path, description(display, base), base, f.work, rows));
            ASSERT_EQ(installPackage(path, f.exerc).result, InstallResult::Installed);
        }
        // The dialog opens the catalogue exclusively; left open here, it would be reported as
        // busy.
        closeAll();
    }
    // The packages hold 2, 3 and 1 exercises, so a list length or record count is enough to tell
    // which one is loaded.
    void installThree()
    {
        install({{"Расхождение на встречных курсах", {exercise("H1", "Встречный курс, цель прямо по носу"),
                                                      exercise("H2", "Встречный курс, смещение 0,5 мили")}},
                 {"Пересечение курсов", {exercise("C1", "Цель справа"), exercise("C2", "Цель слева"),
                                         exercise("C3", "Две цели")}},
                 {"Обгон", {exercise("O1", "Обгон тихоходного судна")}}});
    }
    // Steps must be started before LOADDATA, which does not return until the dialog is closed.
    // Comparing the counts catches steps that never ran: a dialog that closes after two of three
    // steps gives 2 against 3.
    void run()
    {
        script.start();
        LOADDATA();
        EXPECT_EQ(script.done(), script.size());
    }
};

TEST_F(ExerciseDialog, OpensWithItsControlsAndTheFirstPackageListed)
{
    installThree();
    script.then("frmExerc", [&](Form* d) {
        EXPECT_EQ(d->size(), QSize(570, 450));
        EXPECT_TRUE(d->isModal());
        EXPECT_EQ(d->windowTitle(), "");
        struct C { const char* name; QRect geometry; };
        const C fixed[] = {
            {"ButPkg", {460, 30, 100, 22}},  {"ListExerc", {10, 120, 550, 285}}, {"txtFIO", {80, 415, 270, 25}},
            {"ButCans", {360, 417, 100, 22}}, {"ButGo", {460, 417, 100, 22}},
        };
        for (const C& c : fixed) EXPECT_EQ(d->control(c.name)->geometry(), c.geometry) << c.name;
        EXPECT_EQ(d->control("cboPCG")->geometry().topLeft(), QPoint(10, 60));
        EXPECT_EQ(d->control("cboPCG")->width(), 550);
        struct L { const char* name; QPoint at; const char* text; };
        const L labels[] = {{"lblTitle", {40, 10}, "Выбор упражнения для тренинга"},
                            {"lbl1", {15, 40}, "Комплекты упражнений"},
                            {"lbl2", {15, 100}, "Список упражнений в комплекте"},
                            {"lbl3", {10, 420}, "Ваше имя"}};
        for (const L& l : labels) {
            EXPECT_EQ(d->control(l.name)->pos(), l.at) << l.name;
            EXPECT_EQ(d->get<QLabel>(l.name)->text(), QString::fromUtf8(l.text));
        }
        EXPECT_TRUE(d->get<QLabel>("lblTitle")->font().bold());
        auto* pkg = d->get<OwnerButton>("ButPkg");
        EXPECT_EQ(pkg->text(), "   Добавить");
        EXPECT_EQ(pkg->pictureName(), "DRIVEDL");
        EXPECT_EQ(pkg->toolTip(), "Установка комплекта упражнений");
        for (const char* b : {"ButPkg", "ButCans", "ButGo"}) EXPECT_EQ(d->get<OwnerButton>(b)->cargo(), "6");
        EXPECT_EQ(d->get<OwnerButton>("ButCans")->pictureName(), "DEL");
        EXPECT_EQ(d->get<OwnerButton>("ButGo")->pictureName(), "ARROWR");
        EXPECT_TRUE(d->get<OwnerButton>("ButGo")->options() & kOptPictureRight);
        EXPECT_EQ(d->get<TextBox>("txtFIO")->maxLength(), 255);
        // Asks the form for its focus widget, not the application, so the check holds even if the
        // window is not the active one.
        EXPECT_EQ(d->focusWidget(), d->control("txtFIO"));
        EXPECT_NE(d->control("lblW1"), nullptr);

        EXPECT_EQ(boxTexts(d), (QStringList{"Расхождение на встречных курсах", "Пересечение курсов", "Обгон"}));
        // Entries count from 1 here, while 0 in the exercise list further down means that nothing
        // is chosen.
        EXPECT_EQ(d->get<ComboList>("cboPCG")->value(), 1);
        EXPECT_EQ(listTexts(d),
                  (QStringList{padded("Встречный курс, цель прямо по носу"), padded("Встречный курс, смещение 0,5 мили")}));
        EXPECT_EQ(d->get<ListBox>("ListExerc")->value(), 0);
        // The catalogue stays open and exclusive as long as the dialog is shown.
        EXPECT_TRUE(table(kCatalogueAlias)->exclusive());
        EXPECT_TRUE(exerciseTablesExist());
        click(d, "ButCans");
    });
    run();
    EXPECT_TRUE(robot.seen.isEmpty());
    EXPECT_FALSE(exerciseTablesExist());
    EXPECT_EQ(table(kCatalogueAlias), nullptr);
    // The table is gone from memory and not merely closed: opening its path again has to fail.
    EXPECT_FALSE(useTable(kExesPath, "X", false));
    EXPECT_EQ(Form::find("frmExerc"), nullptr);
}

// The exercise is checked before the name, and one refusal ends the click. The first click lacks
// both yet gives one message, the second has exercise 2 and a name of blanks, the third has both.
// That makes two messages for three clicks.
TEST_F(ExerciseDialog, StartRefusesWithoutExerciseBeforeNameAndPassesTheTrimmedCapitalName)
{
    installThree();
    std::string given;
    std::uint32_t recno = 0;
    bool dialogGone = false;
    exerciseEntries().RADAR = [&](const std::string& name) {
        given = name;
        recno = table(kExesAlias)->recNo();
        // RADAR is called after the dialog has gone but while the tables and the catalogue are
        // still open, since it reads the chosen exercise from the current record.
        dialogGone = Form::find("frmExerc") == nullptr;
        EXPECT_NE(table(kCatalogueAlias), nullptr);
    };
    script
        .then("frmExerc", [&](Form* d) { click(d, "ButGo"); })  // neither exercise nor name
        .then("frmExerc", [&](Form* d) {
            d->get<ListBox>("ListExerc")->setValue(2);
            QTest::keyClicks(d->control("txtFIO"), "   ");
            click(d, "ButGo");
        })
        .then("frmExerc", [&](Form* d) {
            d->get<TextBox>("txtFIO")->clear();
            QTest::keyClicks(d->control("txtFIO"), "  ivanov i.i. ");
            // The box turns letters into capitals while typing but keeps the blanks; they are
            // trimmed when the name is handed over, which gives "IVANOV I.I.".
            EXPECT_EQ(d->get<TextBox>("txtFIO")->text(), "  IVANOV I.I. ");
            click(d, "ButGo");
        });
    run();
    EXPECT_EQ(robot.seen, (QStringList{"Не выбрано упражнение", "Отсутствует Ваше имя"}));
    EXPECT_EQ(given, "IVANOV I.I.");
    // The choice made in the second step survived the refused click.
    EXPECT_EQ(recno, 2u);
    EXPECT_TRUE(dialogGone);
    EXPECT_FALSE(exerciseTablesExist());
}

TEST_F(ExerciseDialog, ChoosingAnotherPackageRefillsTheListAndDropsTheChoice)
{
    installThree();
    script.then("frmExerc", [&](Form* d) {
        d->get<ListBox>("ListExerc")->setValue(2);
        // setCurrentIndex counts from 0, so 1 is the second package, catalogue record 2.
        d->get<ComboList>("cboPCG")->setCurrentIndex(1);  // as the user chooses
        EXPECT_EQ(listTexts(d), (QStringList{padded("Цель справа"), padded("Цель слева"), padded("Две цели")}));
        // Exercise 2 exists in the new package too, so a choice carried over by mistake would show
        // here.
        EXPECT_EQ(d->get<ListBox>("ListExerc")->value(), 0);
        EXPECT_EQ(table(kExesAlias)->recCount(), 3u);
        EXPECT_EQ(table(kCatalogueAlias)->recNo(), 2u);
        click(d, "ButCans");
    });
    run();
    EXPECT_TRUE(robot.seen.isEmpty());
}

// Opening the dialog gives the first message and the Start button the second. Alt+D with no entry
// to delete must add none, which the exact list of messages proves.
TEST_F(ExerciseDialog, EmptyCatalogueReportsTheMissingPackageAndAltDAsksNothing)
{
    script.then("frmExerc", [&](Form* d) {
        EXPECT_EQ(d->get<ComboList>("cboPCG")->count(), 0);
        EXPECT_EQ(d->get<ListBox>("ListExerc")->count(), 0);
        hotKey(d, kAltD);
        click(d, "ButGo");
        click(d, "ButCans");
    });
    run();
    EXPECT_EQ(robot.seen, (QStringList{"Отсутствует файл комплекта", "Не выбрано упражнение"}));
    EXPECT_TRUE(fs::exists(f.exerc + "pcg.set"));  // made empty for a first start
}

TEST_F(ExerciseDialog, AltF4LeavesTheDialogOpen)
{
    installThree();
    script.then("frmExerc", [&](Form* d) {
        hotKey(d, kAltF4);
        // Tries the other way to close as well: a close request to the form itself, besides the
        // shortcut.
        d->requestClose();
        EXPECT_FALSE(d->isReleased());
        EXPECT_EQ(Form::find("frmExerc"), d);
        click(d, "ButCans");
    });
    run();
}

TEST_F(ExerciseDialog, DeletingAnEntryAndReopeningPacksItAway)
{
    installThree();
    robot.answer("But1");  // "Удалить"
    script.then("frmExerc", [&](Form* d) {
        hotKey(d, kAltD);
        EXPECT_EQ(boxTexts(d), (QStringList{"Пересечение курсов", "Обгон"}));
        // The value is the catalogue record number, not the place in the box. Record 1 is only
        // marked as deleted, so the entry now shown first is still record 2.
        EXPECT_EQ(d->get<ComboList>("cboPCG")->value(), 2);
        EXPECT_EQ(listTexts(d).size(), 3);
        click(d, "ButCans");
    });
    run();
    EXPECT_EQ(robot.seen, (QStringList{"Удалить комплект\r\nРасхождение на встречных курсах"}));
    EXPECT_FALSE(fs::exists(f.exerc + "PKG1.pcg"));
    EXPECT_TRUE(fs::exists(f.exerc + "PKG2.pcg"));

    // A new script is needed because the first one's step counter already stands at its end.
    Script again;
    again.then("frmExerc", [&](Form* d) {
        // Reopening packed the catalogue from 3 records to 2, so the same package is now record 1.
        EXPECT_EQ(table(kCatalogueAlias)->recCount(), 2u);
        EXPECT_EQ(d->get<ComboList>("cboPCG")->value(), 1);
        EXPECT_EQ(boxTexts(d), (QStringList{"Пересечение курсов", "Обгон"}));
        click(d, "ButCans");
    });
    again.start();
    LOADDATA();
    EXPECT_EQ(again.done(), 1u);
}

TEST_F(ExerciseDialog, CancellingTheQuestionKeepsThePackage)
{
    installThree();
    // The answer has to be queued, because the robot presses "But1" by default and that would
    // delete the package.
    robot.answer("But2");  // "Отмена"
    script.then("frmExerc", [&](Form* d) {
        d->get<ComboList>("cboPCG")->setCurrentIndex(2);
        hotKey(d, kAltD);
        EXPECT_EQ(boxTexts(d).size(), 3);
        EXPECT_EQ(d->get<ComboList>("cboPCG")->value(), 3);
        click(d, "ButCans");
    });
    run();
    EXPECT_EQ(robot.seen, (QStringList{"Удалить комплект\r\nОбгон"}));
    EXPECT_TRUE(fs::exists(f.exerc + "PKG3.pcg"));
}

TEST_F(ExerciseDialog, DeletingTheOnlyEntryReportsTheMissingPackageOnce)
{
    install({{"Обгон", {exercise("O1", "Обгон")}}});
    robot.answer("But1");
    script.then("frmExerc", [&](Form* d) {
        hotKey(d, kAltD);
        EXPECT_EQ(d->get<ComboList>("cboPCG")->count(), 0);
        EXPECT_EQ(d->get<ListBox>("ListExerc")->count(), 0);
        click(d, "ButCans");
    });
    run();
    // The second message comes from refilling the dialog after the deletion; cancelling afterwards
    // must not repeat it.
    EXPECT_EQ(robot.seen, (QStringList{"Удалить комплект\r\nОбгон", "Отсутствует файл комплекта"}));
}

TEST_F(ExerciseDialog, APackageRemovedByHandIsReportedAndAGoodOneFillsTheListAgain)
{
    installThree();
    // The catalogue entry stays, so the box still offers a package whose file is gone.
    fs::remove(f.exerc + "PKG2.pcg");
    script.then("frmExerc", [&](Form* d) {
        d->get<ComboList>("cboPCG")->setCurrentIndex(1);
        EXPECT_EQ(d->get<ListBox>("ListExerc")->count(), 0);
        EXPECT_EQ(table(kExesAlias)->recCount(), 2u);  // the tables keep the last package opened
        // Start is refused although the exercise table still holds two records: the empty list
        // decides, not the table.
        click(d, "ButGo");
        d->get<ComboList>("cboPCG")->setCurrentIndex(2);
        EXPECT_EQ(listTexts(d), QStringList{padded("Обгон тихоходного судна")});
        click(d, "ButCans");
    });
    run();
    EXPECT_EQ(robot.seen, (QStringList{"Отсутствует файл комплекта", "Не выбрано упражнение"}));
}

// The entry's name must begin with the name inside the package. "PKG1" does not begin with
// "PKG1X", so the package is refused; the other way round it would pass.
TEST_F(ExerciseDialog, AnEntryOfAnotherPackageFailsItsCheck)
{
    installThree();
    // The file PKG1.pcg now holds a package whose own base name is PKG1X: the entry PKG1 is shorter.
    ASSERT_TRUE(makePackage(f.exerc + "PKG1.pcg", description("Чужой", "PKG1X"), "PKG1", f.work));
    script.then("frmExerc", [&](Form* d) {
        EXPECT_EQ(d->get<ListBox>("ListExerc")->count(), 0);
        click(d, "ButCans");
    });
    run();
    EXPECT_EQ(robot.seen, QStringList{"Ошибка инициализации комплекта"});
}

TEST_F(ExerciseDialog, ABusyCatalogueLeavesTheDialogUsableWithoutPackages)
{
    installThree();
    // Even a shared opening under another alias keeps the dialog from getting the catalogue
    // exclusively.
    ASSERT_TRUE(useTable(f.exerc + "pcg.set", "ELSEWHERE", false));
    script.then("frmExerc", [&](Form* d) {
        EXPECT_EQ(d->get<ComboList>("cboPCG")->count(), 0);
        click(d, "ButGo");
        click(d, "ButCans");
    });
    run();
    // Stops here if messages are missing, since the next lines index into the list.
    ASSERT_EQ(robot.seen.size(), 2);
    EXPECT_TRUE(robot.seen[0].startsWith("Каталог комплектов pcg.set"));
    EXPECT_EQ(robot.seen[1], "Не выбрано упражнение");
    closeTable("ELSEWHERE");
}

TEST_F(ExerciseDialog, TheRadarButtonDuringARunBringsTheRadarToTheFrontAndKeepsTheTables)
{
    installThree();
    bool secondOpened = false;
    std::uint32_t before = 0, after = 0;
    exerciseEntries().RADAR = [&](const std::string&) {
        // Stands in for the radar's main window under the name by which a running radar is
        // recognised.
        auto* radar = new Form("WinRadar", 300, 200, {0, 0, 132});
        radar->show();
        before = table(kExesAlias)->recCount();
        Script inner;
        // This step is expected not to run. Should the dialog open after all, the flag records it,
        // and the inner script's watchdog releases the windows so that LOADDATA can return.
        inner.then("frmExerc", [&](Form*) { secondOpened = true; });
        inner.start();
        LOADDATA();  // the start window's button pressed again
        processEvents();
        after = table(kExesAlias)->recCount();
        // Neither the records nor the position may move, as the running radar depends on both.
        EXPECT_EQ(table(kExesAlias)->recNo(), 1u);
        radar->release();
    };
    script.then("frmExerc", [&](Form* d) {
        d->get<ListBox>("ListExerc")->setValue(1);
        QTest::keyClicks(d->control("txtFIO"), "petrov");
        click(d, "ButGo");
    });
    run();
    EXPECT_FALSE(secondOpened);
    EXPECT_EQ(before, 2u);
    EXPECT_EQ(after, 2u);
    EXPECT_FALSE(exerciseTablesExist());
}

} // namespace
} // namespace tsr
