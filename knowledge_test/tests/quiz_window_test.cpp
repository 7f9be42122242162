// The test window driven through its named controls, on banks made in the tests; the browser needs a real X server.
#include "knowledge_test/tests/quiz_window_support.h"
#include "knowledge_test/question_bank.h"
#include "knowledge_test/ui/quiz_window.h"
#include "platform/ui/controls.h"
#include "platform/ui/owner_button.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QEnterEvent>
#include <QMetaObject>
#include <memory>

namespace tsr {
namespace {

using namespace testing_ktest;
using testing_fixture::click;
using testing_fixture::MessageRobot;
using testing_fixture::Script;

// Twenty questions, so that the draw keeps them all in line order: 1 "0100", 2 "1010", 3 "1",
// 4 of a type the test does not support, 5..20 "01".
std::string standardQuestions()
{
    std::string out = line(1, "0100") + "\r\n" + line(2, "1010") + "\r\n" + line(3, "1") + "\r\n" + line(4, "01", "X");
    for (int i = 5; i <= 20; ++i) out += "\r\n" + line(i, "01");
    return out;
}

std::string allTwoOptionQuestions()
{
    std::string out;
    for (int i = 1; i <= 20; ++i) out += (i > 1 ? "\r\n" : "") + line(i, "01");
    return out;
}

// The colour a toggle's text is set to (drawn so while it is enabled).
QColor colourOf(Form* w, const QString& name)
{
    return w->get<Label>(name)->palette().color(QPalette::Active, QPalette::WindowText);
}
QString text(Form* w, const char* name) { return w->get<QLabel>(name)->text(); }

// The body of the page the browser shows, asked of the page.
QString body(Form* w)
{
    auto answer = std::make_shared<std::optional<QString>>();
    w->get<Browser>("Browser")->bodyInnerHtml([answer](const QString& html) { *answer = html; });
    waitUntil([answer] { return answer->has_value(); }, 3000);
    return answer->value_or(QString());
}

struct ResultSeen {
    QString counts, time;
    QSize size;
    QRect okGeometry, rightEdge;
    QString okCargo, title;
    bool titleHasFocus = false;
};

class TestWindow : public TestWindowFixture {
protected:
    // Opens the window and waits until the test has started with the description page on show.
    Form* open()
    {
        Form* w = defineWinTest();
        w->activateNonBlocking();
        EXPECT_TRUE(waitUntil([] { return table("TEST") != nullptr; }));
        EXPECT_TRUE(w->get<Browser>("Browser")->waitFor(Browser::Complete, 8000));
        return w;
    }
    // The result window's texts, read by a script step that then closes it with "Ok".
    void expectResult(Script& script, ResultSeen& seen)
    {
        script.then("WinRez", [&seen](Form* r) {
            seen.counts = text(r, "lbl2");
            seen.time = text(r, "lblTime");
            seen.size = r->size();
            seen.title = text(r, "lblTit");
            seen.okGeometry = r->control("ButOk")->geometry();
            seen.okCargo = r->get<OwnerButton>("ButOk")->cargo();
            seen.rightEdge = r->control("lblWH4")->geometry();
            seen.titleHasFocus = r->focusWidget() == r->control("lblTit");
            click(r, "ButOk");
        });
        script.start();
    }
    void answer(Form* w, int question, std::initializer_list<int> options)
    {
        click(w, ("BQ" + std::to_string(question)).c_str());
        for (int i : options) click(w, ("LOt" + std::to_string(i)).c_str());
        click(w, "OtR");
    }
    MessageRobot robot;
};

TEST_F(TestWindow, OpensWithItsControlsAndTheDescriptionPage)
{
    writeBank(standardQuestions(), pages(20));
    Form* w = open();
    EXPECT_EQ(w->size(), QSize(815, 620));
    EXPECT_EQ(w->control("Browser")->geometry(), QRect(15, 40, 785, 410));
    EXPECT_EQ(text(w, "lblTitle"), QString("Экспресс-тестирование"));
    EXPECT_EQ(text(w, "lblQT"), QString("---- В ы б о р   в о п р о с а ---"));
    EXPECT_EQ(text(w, "lblQT").size(), 34);
    EXPECT_EQ(text(w, "lblDescr"),
              QString("Вопросы можно выбирать в произвольном порядке. После выбора варианта ответа нажать кнопку "
                      "\"Принять ответ\""));
    EXPECT_TRUE(text(w, "lblNQ").isEmpty());
    for (int i = 1; i <= 20; ++i) {
        auto* b = w->get<QAbstractButton>("BQ" + QString::number(i));
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(dynamic_cast<OwnerButton*>(b), nullptr) << "plain push buttons";
        EXPECT_EQ(b->text(), QString::number(i));
        EXPECT_EQ(b->geometry(), QRect(45 + 36 * (i - 1), 455, 30, 30));
        EXPECT_TRUE(b->isEnabled());
    }
    for (int i = 1; i <= 9; ++i) {
        const QString name = "LOt" + QString::number(i);
        ASSERT_NE(w->get<Label>(name), nullptr) << i;
        EXPECT_EQ(w->get<Label>(name)->givenGeometry(), QRect(30 + 45 * (i - 1), 539, 40, 40));
        EXPECT_EQ(text(w, name.toUtf8().constData()), QString(QChar(0x2775 + i)));
        EXPECT_FALSE(w->control(name)->isEnabled());
        EXPECT_EQ(colourOf(w, name), QColor(48, 48, 48));
    }
    auto* otr = w->get<OwnerButton>("OtR");
    EXPECT_EQ(otr->text(), " Принять ответ ");
    EXPECT_EQ(otr->cargo(), "1");
    EXPECT_EQ(otr->geometry(), QRect(460, 549, 160, 25));
    EXPECT_FALSE(otr->isEnabled());
    EXPECT_EQ(w->get<OwnerButton>("Cans")->text(), " Завершить тест");
    EXPECT_EQ(w->get<OwnerButton>("Cans")->cargo(), "1");
    EXPECT_EQ(w->timer("TmrTst")->interval(), 60000);
    EXPECT_TRUE(w->timer("TmrTst")->isActive());
    EXPECT_EQ(w->control("lblW4")->geometry(), QRect(811, 0, 4, 620));
    EXPECT_EQ(w->control("lblBr1")->geometry(), QRect(14, 39, 786, 1));
    EXPECT_EQ(table("TEST")->recCount(), 20u);
    EXPECT_TRUE(waitUntil([w] { return body(w).contains("About the test"); }));
}

TEST_F(TestWindow, ShowsAQuestionWithItsOptionsAndGradesARightAnswer)
{
    writeBank(standardQuestions(), pages(20));
    Form* w = open();
    click(w, "BQ1");
    EXPECT_EQ(text(w, "lblNQ"), QString("Ваш ответ на вопрос №1"));
    EXPECT_TRUE(w->control("OtR")->isEnabled());
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(w->control("LOt" + QString::number(i))->isEnabled(), i <= 4) << i;
    EXPECT_TRUE(waitUntil([w] { return body(w).contains("Q 1"); }));

    click(w, "LOt2");
    EXPECT_EQ(colourOf(w, "LOt2"), QColor(0, 128, 0));
    click(w, "OtR");
    EXPECT_EQ(text(w, "lblNQ"), QString("Это правильный ответ!"));
    EXPECT_FALSE(w->control("BQ1")->isEnabled());
    EXPECT_FALSE(w->control("OtR")->isEnabled());
    EXPECT_EQ(colourOf(w, "LOt2"), QColor(48, 48, 48));
    // The answered page stays in view.
    EXPECT_TRUE(body(w).contains("Q 1"));
    EXPECT_TRUE(robot.seen.isEmpty());
}

TEST_F(TestWindow, GradesWrongAnswersAgainstTheWholeMask)
{
    writeBank(standardQuestions(), pages(20));
    Form* w = open();
    struct Case { int question; std::initializer_list<int> chosen; const char* verdict; };
    const Case cases[] = {
        {1, {2, 3}, "Это неправильный ответ!"},  // one option too many
        {2, {1}, "Это неправильный ответ!"},     // one option short of "1010"
        {3, {1}, "Это правильный ответ!"},
        {5, {1}, "Это неправильный ответ!"},
    };
    for (const Case& c : cases) {
        answer(w, c.question, c.chosen);
        EXPECT_EQ(text(w, "lblNQ"), QString(c.verdict)) << c.question;
        EXPECT_FALSE(w->control("BQ" + QString::number(c.question))->isEnabled());
    }
}

TEST_F(TestWindow, RefusesAcceptingWithoutAChosenOption)
{
    writeBank(standardQuestions(), pages(20));
    Form* w = open();
    click(w, "BQ1");
    click(w, "OtR");
    click(w, "LOt2");
    click(w, "LOt2");  // switched on and off again
    click(w, "OtR");
    EXPECT_EQ(robot.seen, QStringList({"Не выбран ответ", "Не выбран ответ"}));
    EXPECT_TRUE(w->control("BQ1")->isEnabled());
    EXPECT_TRUE(w->control("OtR")->isEnabled());
    EXPECT_EQ(text(w, "lblNQ"), QString("Ваш ответ на вопрос №1"));
}

TEST_F(TestWindow, RefusesAQuestionOfAnotherTypeAndKeepsTheQuestionShown)
{
    writeBank(standardQuestions(), pages(20));
    Form* w = open();
    click(w, "BQ1");
    click(w, "LOt2");
    click(w, "BQ4");
    EXPECT_EQ(robot.seen, QStringList({"Данный формат вопроса не поддерживается"}));
    EXPECT_EQ(text(w, "lblNQ"), QString("Ваш ответ на вопрос №1"));
    // The chosen option still belongs to question 1, which is graded.
    click(w, "OtR");
    EXPECT_EQ(text(w, "lblNQ"), QString("Это правильный ответ!"));
    EXPECT_FALSE(w->control("BQ1")->isEnabled());
    EXPECT_TRUE(w->control("BQ4")->isEnabled());
}

TEST_F(TestWindow, ShowingAnotherQuestionClearsTheOptions)
{
    writeBank(standardQuestions(), pages(20));
    Form* w = open();
    click(w, "BQ1");
    click(w, "LOt2");
    click(w, "LOt3");
    click(w, "BQ3");
    EXPECT_EQ(colourOf(w, "LOt2"), QColor(48, 48, 48));
    EXPECT_EQ(colourOf(w, "LOt3"), QColor(48, 48, 48));
    EXPECT_TRUE(w->control("LOt1")->isEnabled());
    EXPECT_FALSE(w->control("LOt2")->isEnabled());
    EXPECT_TRUE(w->control("BQ1")->isEnabled()) << "shown but not accepted stays unanswered";
    EXPECT_TRUE(waitUntil([w] { return body(w).contains("Q 3"); }));
}

TEST_F(TestWindow, EndTestRightAfterTheStartShowsTwentyUnanswered)
{
    writeBank(standardQuestions(), pages(20));
    createTable("mem:other.dbf", {{"A", 'C', 1}});
    ASSERT_TRUE(useTable("mem:other.dbf", "OTHER"));
    Form* w = open();
    Script script;
    ResultSeen seen;
    expectResult(script, seen);
    click(w, "Cans");
    EXPECT_EQ(seen.counts, QString("Верно      - 0\r\nНеверно    - 0\r\nБез ответа - 20"));
    EXPECT_EQ(seen.time, QString("Процент правильных ответов - 0%\r\nЗатраченное время - 0 мин."));
    EXPECT_EQ(seen.size, QSize(350, 250));
    EXPECT_EQ(seen.title, QString("Результат тестирования"));
    EXPECT_EQ(seen.okGeometry, QRect(125, 210, 100, 25));
    EXPECT_EQ(seen.okCargo, "1");
    EXPECT_EQ(seen.rightEdge, QRect(349, 0, 1, 250));
    EXPECT_TRUE(seen.titleHasFocus);
    EXPECT_EQ(Form::find("WinTest"), nullptr);
    EXPECT_TRUE(scratchFiles().empty());
    EXPECT_EQ(table("TEST"), nullptr);
    // Only the test's own table is closed.
    EXPECT_NE(table("OTHER"), nullptr);
    closeTable("OTHER");
    deleteTableFile("mem:other.dbf");
}

TEST_F(TestWindow, EndTestCountsAnswersAndMinutes)
{
    writeBank(standardQuestions(), pages(20));
    Form* w = open();
    answer(w, 1, {2});
    answer(w, 2, {1});
    answer(w, 3, {1});
    for (int tick = 0; tick < 2; ++tick) QMetaObject::invokeMethod(w->timer("TmrTst"), "timeout");
    Script script;
    ResultSeen seen;
    expectResult(script, seen);
    click(w, "Cans");
    EXPECT_EQ(seen.counts, QString("Верно      - 2\r\nНеверно    - 1\r\nБез ответа - 17"));
    EXPECT_EQ(seen.time, QString("Процент правильных ответов - 10%\r\nЗатраченное время - 2 мин."));
}

TEST_F(TestWindow, TheLastAnswerOpensTheResultAtOnce)
{
    writeBank(allTwoOptionQuestions(), pages(20));
    Form* w = open();
    Script script;
    ResultSeen seen;
    expectResult(script, seen);
    for (int q = 1; q <= 20; ++q) answer(w, q, {q <= 7 ? 2 : 1});
    EXPECT_EQ(seen.counts, QString("Верно      - 7\r\nНеверно    - 13\r\nБез ответа - 0"));
    EXPECT_EQ(seen.time, QString("Процент правильных ответов - 35%\r\nЗатраченное время - 0 мин."));
    EXPECT_EQ(Form::find("WinTest"), nullptr);
    EXPECT_TRUE(scratchFiles().empty());
}

TEST_F(TestWindow, TogglesShowTheMouseAndTheirStateWhenEnabledOnly)
{
    writeBank(standardQuestions(), pages(20));
    Form* w = open();
    auto hover = [w](const char* name, bool enter) {
        QWidget* t = w->control(name);
        if (enter) {
            QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(t, &e);
        } else {
            QEvent e(QEvent::Leave);
            QApplication::sendEvent(t, &e);
        }
    };
    hover("LOt1", true);
    EXPECT_EQ(colourOf(w, "LOt1"), QColor(48, 48, 48)) << "disabled before a question is shown";
    click(w, "BQ1");
    hover("LOt1", true);
    EXPECT_EQ(colourOf(w, "LOt1"), QColor(96, 112, 96));
    hover("LOt1", false);
    EXPECT_EQ(colourOf(w, "LOt1"), QColor(48, 48, 48));
    click(w, "LOt1");
    hover("LOt1", true);
    hover("LOt1", false);
    EXPECT_EQ(colourOf(w, "LOt1"), QColor(0, 128, 0));
    click(w, "LOt9");  // disabled for a question of four options
    hover("LOt9", true);
    EXPECT_EQ(colourOf(w, "LOt9"), QColor(48, 48, 48));
}

// The darkest grey of toggle i as the X server shows it.
int darkestOnScreen(const QImage& shot, int i)
{
    int least = 255;
    for (int y = 539; y < 579; ++y)
        for (int x = 30 + 45 * (i - 1); x < 70 + 45 * (i - 1); ++x) least = std::min(least, qGray(shot.pixel(x, y)));
    return least;
}

TEST_F(TestWindow, DisabledTogglesAreDrawnGreyedSoTheOptionsCanBeCounted)
{
    writeBank(standardQuestions(), pages(20));
    Form* w = open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    auto shot = [w] {
        QTest::qWait(50);
        return QGuiApplication::primaryScreen()->grabWindow(w->winId()).toImage();
    };
    QImage before = shot();
    for (int i = 1; i <= 9; ++i) EXPECT_GE(darkestOnScreen(before, i), 110) << "disabled at the start: " << i;

    click(w, "BQ1");  // four options
    click(w, "LOt2");
    const QImage four = shot();
    for (int i = 1; i <= 9; ++i) {
        if (i <= 4)
            EXPECT_LE(darkestOnScreen(four, i), 70) << "enabled: " << i;  // option 2 chosen: green
        else
            EXPECT_GE(darkestOnScreen(four, i), 110) << "disabled: " << i;
    }
    // Greyed, yet still there to be counted against the light panel.
    EXPECT_LE(darkestOnScreen(four, 9), 160);
    EXPECT_EQ(w->get<Label>("LOt9")->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(128, 128, 128));
    if (const char* dir = std::getenv("TSR_SHOT_DIR")) four.save(QString::fromLocal8Bit(dir) + "/WinTest-four-options.png");

    click(w, "BQ3");  // one option: the greying follows the question shown
    const QImage one = shot();
    EXPECT_LE(darkestOnScreen(one, 1), 60);
    EXPECT_GE(darkestOnScreen(one, 2), 110);
}

TEST_F(TestWindow, TheEntryReturnsOnceTheTestWindowHasClosed)
{
    writeBank(standardQuestions(), pages(20));
    Script script;
    bool started = false;
    script.then("WinTest", [&started](Form* w) {
        started = waitUntil([] { return table("TEST") != nullptr; });
        click(w, "Cans");
    });
    ResultSeen seen;
    expectResult(script, seen);
    TESTER();
    EXPECT_TRUE(started);
    EXPECT_EQ(script.done(), script.size());
    EXPECT_EQ(Form::find("WinTest"), nullptr);
    EXPECT_TRUE(scratchFiles().empty());
}

TEST_F(TestWindow, ReopeningAfterTheEndStartsAFreshTest)
{
    std::string questions = allTwoOptionQuestions() + "\r\n" + line(21, "01");
    writeBank(questions, pages(21));
    for (int opening = 1; opening <= 2; ++opening) {
        Form* w = open();
        ASSERT_NE(table("TEST"), nullptr);
        EXPECT_EQ(table("TEST")->recCount(), 21u) << opening;
        answer(w, 20, {2});
        EXPECT_EQ(text(w, "lblNQ"), QString("Это правильный ответ!")) << "the twentieth kept question";
        Script script;
        ResultSeen seen;
        expectResult(script, seen);
        click(w, "Cans");
        EXPECT_EQ(seen.counts, QString("Верно      - 1\r\nНеверно    - 0\r\nБез ответа - 19")) << opening;
        EXPECT_EQ(Form::find("WinTest"), nullptr);
        EXPECT_TRUE(scratchFiles().empty());
    }
}

TEST_F(TestWindow, AButtonWithoutAQuestionInASmallBankShowsNoOptions)
{
    writeBank(line(1, "01") + "\r\n" + line(2, "01") + "\r\n" + line(3, "01"), pages(3));
    Form* w = open();
    click(w, "BQ20");
    for (int i = 1; i <= 9; ++i) EXPECT_FALSE(w->control("LOt" + QString::number(i))->isEnabled()) << i;
    click(w, "OtR");
    EXPECT_EQ(robot.seen, QStringList({"Не выбран ответ"}));
    answer(w, 2, {2});
    EXPECT_EQ(text(w, "lblNQ"), QString("Это правильный ответ!"));
}

TEST_F(TestWindow, ASecondOpeningBringsTheOpenWindowToTheFront)
{
    writeBank(standardQuestions(), pages(20));
    Form* w = open();
    TESTER();  // returns at once: the test is open
    int windows = 0;
    for (Form* f : Form::liveWindows()) windows += f->objectName() == "WinTest";
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(Form::find("WinTest"), w);
}

TEST_F(TestWindow, AMissingBankIsRefusedAndTheWindowCloses)
{
    Form* w = defineWinTest();
    w->activateNonBlocking();
    EXPECT_TRUE(waitUntil([] { return Form::find("WinTest") == nullptr; }));
    EXPECT_EQ(robot.seen, QStringList({"Отсутствует файл теста Korvane.mtd"}));
    EXPECT_EQ(table("TEST"), nullptr);
    EXPECT_TRUE(scratchFiles().empty());
}

TEST_F(TestWindow, ADamagedBankIsRefusedAndTheWindowCloses)
{
    testing_files::writeAll(bankPath(), "not an archive at all");
    Form* w = defineWinTest();
    w->activateNonBlocking();
    EXPECT_TRUE(waitUntil([] { return Form::find("WinTest") == nullptr; }));
    ASSERT_EQ(robot.seen.size(), 1);
    EXPECT_TRUE(robot.seen[0].contains("Korvane.mtd")) << robot.seen[0].toStdString();
    EXPECT_EQ(table("TEST"), nullptr);
    EXPECT_TRUE(scratchFiles().empty());
}

// Another user's link planted where the description page goes, and a hidden file left behind: the page is
// written as a file of its own, the linked file stays as it was, and the test's release leaves nothing.
TEST_F(TestWindow, APlantedLinkIsReplacedAndTheReleaseLeavesTheScratchFolderEmpty)
{
    const testing_files::TempFolder elsewhere("ktest-victim");
    testing_files::writeAll(elsewhere / "precious.txt", "precious");
    fs::create_symlink(elsewhere / "precious.txt", fs::path(settings().PATHTMP) / kDescriptionPage);
    testing_files::writeAll(fs::path(settings().PATHTMP) / ".left-behind", "x");
    writeBank(standardQuestions(), pages(20));
    Script script;
    bool pageIsAFile = false;
    script.then("WinTest", [&pageIsAFile](Form* w) {
        waitUntil([] { return table("TEST") != nullptr; });
        const fs::path page = fs::path(settings().PATHTMP) / kDescriptionPage;
        pageIsAFile = fs::is_regular_file(fs::symlink_status(page));
        click(w, "Cans");
    });
    ResultSeen seen;
    expectResult(script, seen);
    TESTER();
    EXPECT_EQ(script.done(), script.size());
    EXPECT_TRUE(pageIsAFile);
    EXPECT_EQ(testing_files::readAll(elsewhere / "precious.txt"), "precious");
    EXPECT_TRUE(scratchFiles().empty());
}

} // namespace
} // namespace tsr
