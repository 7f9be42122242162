// WinTest: loading the bank, the draw, showing and grading questions, the minute counter and the end.
#include "knowledge_test/ui/quiz_window.h"

#include "common/palette.h"
#include "common/ui/lblbox.h"
#include "common/ui/msg2.h"
#include "knowledge_test/question_bank.h"
#include "knowledge_test/quiz_run.h"
#include "knowledge_test/ui/result_window.h"
#include "knowledge_test/ui/quiz_controls.h"
#include "platform/ui/browser.h"
#include "platform/ui/controls.h"
#include "platform/ui/drawing.h"
#include "platform/ui/form.h"
#include "platform/ui/qt_paths.h"
#include "platform/ui/owner_button.h"
#include "platform/ui/qt_text.h"
#include "shell/base/settings.h"

#include <QAbstractButton>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <memory>

namespace tsr {
namespace {

constexpr const char* kWindow = "WinTest";
constexpr FontSpec kWindowFont{"Arial", 10};

using State = std::shared_ptr<TestState>;

Browser* browser(Form& w) { return w.get<Browser>("Browser"); }
Label* toggle(Form& w, int i) { return w.get<Label>("LOt" + QString::number(i)); }
QString toggleName(int i) { return "LOt" + QString::number(i); }

// The picture of "Принять ответ": a green tick on the transparent key colour.
QImage okTick()
{
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 255));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 140, 40), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygon({QPoint(3, 8), QPoint(7, 12), QPoint(13, 4)}));
    return img;
}

void onClick(Form& w, const QString& name, std::function<void()> fn)
{
    QObject::connect(w.get<QAbstractButton>(name), &QAbstractButton::clicked, &w,
                     inContext(kWindow, name, std::move(fn)));
}

// The toggle's text colour while it is enabled; disabled it stays greyed whatever that colour is.
void setToggleColour(Label* t, Rgb colour)
{
    t->setFontColor(colour);
    QPalette pal = t->palette();
    pal.setColor(QPalette::Disabled, QPalette::WindowText, toQColor(kToggleDisabled));
    t->setPalette(pal);
}

void paintToggle(Form& w, int i, Rgb colour)
{
    Label* t = toggle(w, i);
    setToggleColour(t, colour);
    t->repaint();
}

// The toggles the core switched off, repainted at once in the not-chosen colour.
void repaintCleared(Form& w, const std::vector<int>& cleared)
{
    for (int i : cleared) {
        processEvents();
        paintToggle(w, i, kToggleOff);
    }
}

void ENDTEMA(Form& w, TestState& st, int reason)
{
    w.timer("TmrTst")->stop();
    w.get<Label>("lblNQ")->clear();
    const TestResult result = tsr::ENDTEMA(st, reason);
    WinRez(result);
    w.release();
}

void OTREADY(Form& w, TestState& st)
{
    const AnswerOutcome a = tsr::OTREADY(st);
    if (!a.accepted) {
        MSG2(testMessageTitle(), noAnswerText());
        return;
    }
    if (QWidget* b = w.control(qs(a.button))) b->setEnabled(false);
    w.get<Label>("lblNQ")->setText(qs(a.verdict));
    repaintCleared(w, a.cleared);
    w.control("OtR")->setEnabled(false);
    if (a.last) ENDTEMA(w, st, 1);
}

void CLICKBIL(Form& w, TestState& st, const QString& number)
{
    const QuestionView v = tsr::CLICKBIL(st, cp(number));
    if (v.refused) {
        MSG2(testMessageTitle(), unsupportedTypeText());
        return;
    }
    w.control("OtR")->setEnabled(true);
    repaintCleared(w, v.cleared);
    w.get<Label>("lblNQ")->setText(qs(v.prompt));
    browser(w)->setBodyInnerHtml(qs(v.body));
    for (int i = 1; i <= kOptionToggles; ++i) toggle(w, i)->setEnabled(i <= v.options);
}

void CLICKBUTOT(Form& w, TestState& st, const QString& name)
{
    const char state = tsr::CLICKBUTOT(st, cp(name));
    if (state == 0) return;
    paintToggle(w, name.right(1).toInt(), state == '1' ? kToggleOn : kToggleOff);
}

void STARTTEST(Form& w, TestState& st)
{
    tsr::STARTTEST(st);
    w.control("OtR")->setEnabled(false);
    w.timer("TmrTst")->start();
    browser(w)->Navigate(qtPath(descriptionPagePath(settings().PATHTMP)));
    for (int i = 1; i <= kQuestionButtons; ++i) w.control("BQ" + QString::number(i))->setEnabled(true);
}

// The init handler: a bank that cannot be read is refused with the loader's message and the window closes.
void LOADTEST(Form& w, TestState& st)
{
    const LoadOutcome out = tsr::LOADTEST(st, settings().PATHAPP, settings().PATHTMP);
    if (!out.ok) {
        MSG2(settings().CNAMEAPP, out.message);
        w.release();
        return;
    }
    STARTTEST(w, st);
}

// The release handler: the test's own table closed, the scratch folder emptied, the question table dropped.
void releaseTest() { ALTX(settings().PATHTMP); }

void addBrowser(Form& w)
{
    auto* b = new Browser;
    b->setObjectName("Browser");
    w.add(b);
    b->setGeometry(15, 40, 785, 410);
    b->setBaseFolder(qtPath(settings().PATHTMP));
    b->allowFolderFiles(true);  // the bank's pictures lie beside the description page
    b->Navigate(qs(blankPageAddress()));
}

void wireToggle(Form& w, const State& st, int i)
{
    Label* t = toggle(w, i);
    t->setText(optionToggleGlyph(i));
    setToggleColour(t, kToggleOff);
    t->setEnabled(false);
    const QString name = toggleName(i);
    t->onClick = inContext(kWindow, name, [&w, st, t, name] {
        if (t->isEnabled()) CLICKBUTOT(w, *st, name);
    });
    t->onMouseOver = [t] {
        if (t->isEnabled()) setToggleColour(t, kToggleHover);
    };
    t->onMouseLeave = [t, st, i] {
        if (t->isEnabled()) setToggleColour(t, st->ABUTOT[i - 1] == '1' ? kToggleOn : kToggleOff);
    };
}

void buildWinTest(Form& w, const State& st)
{
    buildControls(w, kWinTestTop, kWindowFont);
    addBrowser(w);
    buildControls(w, kWinTestUnderBrowser, kWindowFont);
    LBLBOX(w, "lblBr", 39, 14, 465, 800, 1, kFrameGrey, kFrameGrey);
    for (int i = 1; i <= kQuestionButtons; ++i) {
        const ControlSpec row = questionButtonRow(i);
        buildControls(w, {&row, 1}, kWindowFont);
        auto* b = w.get<QAbstractButton>(row.name);
        b->setFocusPolicy(Qt::NoFocus);
        onClick(w, row.name, [&w, st, b] { CLICKBIL(w, *st, b->text()); });
    }
    buildControls(w, kWinTestPrompts, kWindowFont);
    w.get<Label>("lblF2")->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    for (int i = 1; i <= kOptionToggles; ++i) {
        const ControlSpec row = optionToggleRow(i);
        buildControls(w, {&row, 1}, kWindowFont);
        wireToggle(w, st, i);
    }
    buildControls(w, kWinTestButtons, kWindowFont);
    onClick(w, "OtR", [&w, st] { OTREADY(w, *st); });
    onClick(w, "Cans", [&w, st] { ENDTEMA(w, *st, 0); });
    w.addTimer("TmrTst", kMinuteTimerMs, [st] { minuteTick(*st); }, false);
    LBLBOX(w, "lblW", 0, 0, 616, 811, 4, kFrameGrey, kFrameGrey);
}

} // namespace

Form* defineWinTest()
{
    registerPicture("OK16", okTick());
    auto st = std::make_shared<TestState>();
    auto* w = new Form(kWindow, 815, 620, ACLR[2]);
    buildWinTest(*w, st);
    for (const char* b : {"OtR", "Cans"}) w->get<OwnerButton>(b)->setCargo("1");
    w->control("OtR")->setEnabled(false);
    w->setReleaseHandler(releaseTest);
    // Loading waits for the event loop, so that its messages stand over the window already on screen.
    w->setInitHandler([w, st] { QTimer::singleShot(0, w, inContext(kWindow, "", [w, st] { LOADTEST(*w, *st); })); });
    w->center();
    return w;
}

void TESTER()
{
    if (Form* open = Form::find(kWindow)) {
        // One test at a time: a second press brings the open one to the front.
        open->raise();
        open->activateWindow();
        return;
    }
    defineWinTest()->activateBlocking();
}

} // namespace tsr
