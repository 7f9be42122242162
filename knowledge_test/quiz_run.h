// The express test while it runs: the working state, the draw of twenty
// questions, showing and grading questions, the minute counter and the result.
// These functions work on the question table TEST and the state; the window
// calls them from its handlers and does the showing.
//
// All texts are Windows-1251 bytes.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tsr {

/// Working state of one opening of the test window.
struct TestState {
    int NTMR1 = 0;                       ///< whole minutes since the start
    std::string ABUTOT = "000000000";    ///< option toggles 1..9 at [0..8]: '1' chosen
    int KOLQUETEST = 0;                  ///< question lines read from the bank
    int KOLQUESEL = 20;                  ///< questions asked
    std::string TEXTQUE;                 ///< page text of the question shown last
    std::string TEXTTEST;                ///< where the question blocks are looked up
    std::string FILETEST = "Korvane.mtd";
};

inline constexpr int kOptionToggles = 9;
/// Interval of the minute timer TmrTst; each tick calls minuteTick.
inline constexpr int kMinuteTimerMs = 60000;

/// The blank page shown before the description page, after "about:".
inline constexpr const char* CHTMBLANK = "<body oncontextmenu=\"return false\" bgcolor=\"ffffff\"></body>";

/// What the browser is navigated to first: "about:" + CHTMBLANK.
inline std::string blankPageAddress() { return std::string("about:") + CHTMBLANK; }

/// A uniform real number in [low, high).
using RandomSource = std::function<double(double, double)>;

/// The draw: removes KOLQUETEST - KOLQUESEL questions at random (marked
/// deleted, then hidden), numbers the kept ones "1", "2", ... in SHOW_Q and
/// sets NTMR1 to 0. The window then disables OtR, starts the minute timer,
/// shows the description page and enables the twenty question buttons.
void STARTTEST(TestState& st, const RandomSource& random);
void STARTTEST(TestState& st);  ///< with uniformRandom

/// What showing a question asks of the window.
struct QuestionView {
    bool refused = false;  ///< unsupported type: show unsupportedTypeText(), change nothing
    int options = 0;       ///< toggles 1..options enabled, the others disabled (0..9)
    std::string prompt;    ///< lblNQ: "Ваш ответ на вопрос №" + k
    std::string body;      ///< the body's inner HTML (also kept in TEXTQUE)
    std::vector<int> cleared;  ///< toggles RESETBUTOT switched off, to repaint
};

/// Makes question k ("1".."20") current, clears the options and gives its
/// page. A refused question does not become current: the one shown before
/// stays current, so the page and the question graded stay together.
QuestionView CLICKBIL(TestState& st, std::string_view number);

/// Flips the toggle named "LOt" + digit; gives its new state ('1' chosen,
/// '0' not), or 0 for a name that is no toggle.
char CLICKBUTOT(TestState& st, std::string_view name);

/// Switches every option off; gives the toggles (1-based) that were on, for
/// the window to repaint in the not-chosen colour.
std::vector<int> RESETBUTOT(TestState& st);

/// What accepting an answer asks of the window.
struct AnswerOutcome {
    bool accepted = false;   ///< false: show noAnswerText(), nothing changed
    bool right = false;
    std::string verdict;     ///< lblNQ
    std::string button;      ///< "BQ" + display number: disable it
    std::vector<int> cleared;  ///< toggles to repaint (options were cleared)
    bool last = false;       ///< nothing left unanswered: call ENDTEMA(1)
};

/// Grades the chosen options against the current question's A_TRUE. The
/// window disables OtR after an accepted answer.
AnswerOutcome OTREADY(TestState& st);

/// One tick of the minute timer.
void minuteTick(TestState& st);

/// The result window's values.
struct TestResult {
    int right = 0, wrong = 0, unanswered = 0;
    int percent = 0;  ///< of KOLQUESEL, fraction dropped
    int minutes = 0;  ///< NTMR1
};

/// Counts the visible questions by TYPE_OTVET. reason: 0 "Завершить тест",
/// 1 after the last answer; both end alike. The window stops the timer,
/// clears lblNQ and shows WinRez with the texts below.
TestResult ENDTEMA(TestState& st, int reason);

/// lbl2: "Верно      - " + right, CR LF, "Неверно    - " + wrong, CR LF, "Без ответа - " + unanswered.
std::string resultCountLines(const TestResult& r);
/// lblTime: "Процент правильных ответов - " + percent + "%", CR LF, "Затраченное время - " + minutes + " мин.".
std::string resultTimeLines(const TestResult& r);

/// Release of the test window: closes the question table, erases every file
/// of the scratch folder pathTmp and drops the table.
void ALTX(const std::string& pathTmp);

/// The system's texts of the test window.
std::string testWindowTitle();     ///< "Экспресс-тестирование" (lblTitle)
std::string testMessageTitle();    ///< "Экспресс - тестирование" (MSG2 title)
std::string unsupportedTypeText(); ///< "Данный формат вопроса не поддерживается"
std::string noAnswerText();        ///< "Не выбран ответ"
std::string resultTitle();         ///< "Результат тестирования"

}  // namespace tsr
