// WinRadar: definition, Pulse, the radar clock, Stand-By and Power Off.
#include "radar/ui/radar_window.h"

#include "common/ui/lblbox.h"
#include "common/merge_container.h"
#include "common/ui/msg2.h"
#include "platform/table_store.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/owner_button.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/desktop_services.h"
#include "radar/exercise_run.h"
#include "radar/ui/radar_controls.h"
#include "radar/ui/radar_pictures.h"
#include "radar/ui/radar_scope.h"
#include "radar/ui/ship_panel.h"
#include "shell/base/settings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QSpinBox>
#include <QTimer>
#include <cstdio>
#include <optional>

namespace tsr {
namespace {

std::optional<RadarState> gState;
int gEndPauseMs = 5000;
constexpr int kStandByWaitMs = 100;

Form* win() { return radarWindow(); }

void setLabel(const char* name, const std::string& cp1251)
{
    if (Form* w = win())
        if (Label* l = w->get<Label>(name)) l->setText(qs(cp1251));
}

QTimer* radarTimer(const char* name) { return win() ? win()->timer(name) : nullptr; }

void startTimer(const char* name)
{
    if (QTimer* t = radarTimer(name)) t->start();
}

void stopTimer(const char* name)
{
    if (QTimer* t = radarTimer(name)) t->stop();
}

// The guard-zone radius as the zone label shows it.
double zoneRadius()
{
    Form* w = win();
    Label* l = w ? w->get<Label>("lblZoneA") : nullptr;
    return l ? l->text().trimmed().toDouble() : 0.0;
}

void showReadouts()
{
    setLabel("lblOwnCurs", ownCourseReadout(radarState()));
    setLabel("lblOwnSp", ownSpeedReadout(radarState()));
}

// A handler that acts only during a run, or only in stand-by.
std::function<void()> runOnly(std::function<void()> fn)
{
    return [fn = std::move(fn)] {
        if (radarState().LSTART) fn();
    };
}

std::function<void()> standByOnly(std::function<void()> fn)
{
    return [fn = std::move(fn)] {
        if (!radarState().LSTART) fn();
    };
}

void onClick(Form& w, const char* name, std::function<void()> fn)
{
    QObject::connect(w.get<QAbstractButton>(name), &QAbstractButton::clicked, &w,
                     inContext(kRadarWindow, name, std::move(fn)));
}

void buildPanelLines(Form& w)
{
    for (int i = 0; i < 7; ++i) {
        auto* l = new Label;
        l->setObjectName(QString("lblLine%1").arg(i + 1));
        l->setBackColor(Rgb{128, 128, 128});
        w.add(l);
        l->setGeometry(830, kRadarDividerRows[i], 190, 1);
    }
}

void buildFrames(Form& w)
{
    LBLBOX(w, "lblIndBox", 80, 25, 130, 105, 1, kRadarGreen, kRadarGreen);
    LBLBOX(w, "lblCS", 50, 670, 110, 800, 1, kRadarGreen, kRadarGreen);
    LBLBOX(w, "lblMessBox", 670, 25, 750, 150, 1, kRadarGreen, kRadarGreen);
    LBLBOX(w, "lblPD", 670, 670, 750, 800, 1, kRadarGreen, kRadarGreen);
}

void onZoneSpinner(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%4.1f", value / 10.0);
    setLabel("lblZoneA", text);
}

void connectHandlers(Form& w)
{
    onClick(w, "cmdRange1", runOnly([] { SETRANGE(1); }));
    onClick(w, "cmdRange2", runOnly([] { SETRANGE(2); }));
    onClick(w, "cmdRing1", runOnly([] { NKD(1); }));
    onClick(w, "cmdRing2", runOnly([] { NKD(0); }));
    onClick(w, "cmdEcho1", runOnly([] {
                radarState().LEXO = true;
                setLabel("imgEcho", "ECHO ON");
            }));
    onClick(w, "cmdEcho2", runOnly(CLOSEEXO));
    onClick(w, "cmdOrient1", runOnly([] { SETORIENT(1); }));
    onClick(w, "cmdOrient2", runOnly([] { SETORIENT(2); }));
    onClick(w, "cmdOrient3", runOnly([] { SETORIENT(3); }));
    onClick(w, "cmdZoneOn", runOnly([] {
                setLabel("imgAlarm", "ALARM ON");
                radarState().LZONEALARM = true;
            }));
    onClick(w, "cmdZoneOff", runOnly([] {
                setLabel("imgAlarm", "ALARM OFF");
                radarState().LZONEALARM = false;
            }));
    onClick(w, "cmdEBL", runOnly(SETEBL));
    onClick(w, "cmdVRM", runOnly(SETVRM));
    onClick(w, "cmdStOn", standByOnly(STARTR));
    onClick(w, "cmdStOff", runOnly(STBYOFF));
    onClick(w, "cmdPWOff", RELEASERADAR);
    onClick(w, "cmdShip", runOnly([] {
                CLOSEEXO();
                showShipPanelOnTop();
            }));
    auto* spin = w.get<QSpinBox>("spnZoneA");
    spin->setWrapping(true);
    QObject::connect(spin, &QSpinBox::valueChanged, &w, onZoneSpinner);
}

void buildControlsOfRadar(Form& w)
{
    // The scope side's picture: the scope face, everything the radar draws and its moving marks. Its readouts and
    // frames stand in its corners, outside the scope, as controls.
    w.addSurface(QRect(2, 2, 823, 764), kRadarBack);
    buildControls(w, kRadarScopeControls, kRadarDefaultFont);
    buildFrames(w);
    w.addTimer("TmrRad", 1000, inContext(kRadarWindow, "TmrRad", TIMERRADAR), false);
    buildScopeMarks(w);
    w.addTimer("tmrAnt", 100, inContext(kRadarWindow, "tmrAnt", [] { ANTENNA(); }), false);
    buildPanelLines(w);
    buildControls(w, kRadarPanelControls, kRadarDefaultFont);
    w.addTimer("tmrDU", 50, inContext(kRadarWindow, "tmrDU", [] {
                   const RadarState& s = radarState();
                   TIMERDU(s.CIMGDU, s.NINCRDU);
               }), false);
    LBLBOX(w, "lblW", 0, 0, 766, 1022, 2, {128, 128, 128}, {128, 128, 128});
    // The controls over the scope side go right above its picture, in their order, and the panel's below it: the
    // panel never meets the scope side, and Qt then looks only at those few when it repaints a spot of the scope.
    const QRect scopeSide = w.surface()->geometry();
    for (QObject* child : QObjectList(w.children()))
        if (auto* c = qobject_cast<QWidget*>(child); c && c != w.surface() && c->geometry().intersects(scopeSide)) c->raise();
    w.get<Label>("lblZoneA")->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* exe = w.get<Label>("lblExe");
    exe->setWordWrap(true);
    exe->setText(qs(exerciseTitle()));
    // Status messages come in one or two lines, broken at CR LF.
    w.get<Label>("lblMess")->setWordWrap(true);
}

// The file name of the run's log, for the trainee.
QString logName(const std::string& path) { return qs(fileNameOf(path)); }

// A record that could not be written is told at once; the run goes on. The box opens once the clock's tick
// is over, so that the clock keeps running under it.
void tellLogWriteFailed()
{
    warningBeep();
    const QString text = QString::fromUtf8("Журнал маневрирования не записывается:\r\n") +
                         logName(radarState().FILEMANEVR) +
                         QString::fromUtf8("\r\nЗаписанное сохранено, упражнение продолжается.");
    if (Form* w = win()) QTimer::singleShot(0, w, [text] { MSG2(QString::fromUtf8("Внимание"), text); });
}

// At Stand-By: what became of a log that could not be written whole.
void tellLogOutcome(const QString& name, bool writeFailed)
{
    warningBeep();
    MSG2(QString::fromUtf8("Внимание"),
         QString::fromUtf8(writeFailed ? "Журнал маневрирования записан не полностью:\r\n"
                                       : "Журнал маневрирования не удалось завершить:\r\n") +
             name);
}

// At Pulse: the log could not be made, so the run does not start; told as a failure during the run is.
void tellLogNotCreated(const std::string& message)
{
    warningBeep();
    const std::optional<std::string> next = manoeuvreLogName(settings().PATHSTD, radarState().CFIO);
    const QString why = next ? logName(*next) : QString::fromUtf8("все 99 журналов этого имени уже есть");
    MSG2(QString::fromUtf8("Внимание"), QString::fromUtf8("Журнал маневрирования не создан:\r\n") + why +
                                            QString::fromUtf8("\r\nУпражнение не начато."));
    setRadarMessage(message);
}

// The exercise title the log's trailer names: as the window shows it.
std::string runTitle()
{
    Form* w = win();
    Label* exe = w ? w->get<Label>("lblExe") : nullptr;
    return exe ? cp(exe->text()) : exerciseTitle();
}

// The radar window released while a run is on (shut-down, or the program ended by a signal): the run ends as
// at Stand-By, so the log gets its trailer or goes, without Stand-By's wait and without a message box.
void endRunAtRelease()
{
    RadarState& s = radarState();
    if (!s.LSTART && !table(kManoeuvreAlias)) return;
    standBy(s, runTitle());
}

// Stand-By's short wait: window messages are served, and a key or mouse-button press ends it early.
void standByWait(int ms)
{
    struct PressEnds : QObject {
        bool pressed = false;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress) pressed = true;
            return false;
        }
    } filter;
    qApp->installEventFilter(&filter);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms && !filter.pressed) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!filter.pressed) QThread::msleep(1);
    }
    qApp->removeEventFilter(&filter);
}

} // namespace

Form* radarWindow()
{
    static const QString name = QString::fromLatin1(kRadarWindow);
    return Form::find(name);
}

RadarState& radarState()
{
    if (!gState) gState.emplace();
    return *gState;
}

void setEndOfExercisePause(int ms) { gEndPauseMs = ms; }

void setRadarMessage(const std::string& text) { setLabel("lblMess", text); }

Form* defineWinRadar(const std::string& traineeName)
{
    setMessageListener(MYEVENTS);
    gState = makeRadarState(traineeName);
    registerRadarPictures();
    auto* w = new Form(kRadarWindow, 1024, 768, kRadarBack);
    buildControlsOfRadar(*w);
    connectHandlers(*w);
    // The toolkit runs the init handler before the first show; the scale goes on once the window is up.
    w->setInitHandler([w] { QTimer::singleShot(0, w, [] { PAINTGRAD(0); }); });
    w->setCloseRequestHandler(RELEASERADAR);
    w->setReleaseHandler(endRunAtRelease);
    w->addHotKey(QKeySequence("Alt+F4"), RELEASERADAR);
    w->addHotKey(QKeySequence("Alt+S"), SAVERADAR);
    w->move((screenSize().width() - 1024) / 2, 0);
    w->setTopMost(true);
    radarState().RADARHANDLE = static_cast<long long>(w->winId());
    w->activateNonBlocking();
    return w;
}

void RADAR(const std::string& traineeName)
{
    if (Form* open = win()) {
        open->raise();
        return;
    }
    defineWinRadar(traineeName)->activateBlocking();
}

void STARTR()
{
    RadarState& s = radarState();
    if (s.LSTART) return;
    PAINTGRAD(0);
    const RunStart run = startRun(s, settings().PATHSTD);
    if (!run.started) {
        if (run.message == kMsgNoLog || run.message == kMsgNoLogName) tellLogNotCreated(run.message);
        else setRadarMessage(run.message);
        return;
    }
    for (int n = 1; n <= kTargetCount; ++n)
        if (const auto& m = run.markers[static_cast<std::size_t>(n - 1)]) placeMarker(n, *m);
    if (run.recordFailed) tellLogWriteFailed();
    startTimer("TmrRad");
    LINEKURS(s.OLDCURS, s.ACLRKURS);
    setLabel("imgAlarm", "ALARM OFF");
    setLabel("imgEcho", "ECHO OFF");
    showReadouts();
    startTimer("tmrAnt");
    setRadarMessage("Alt-S\r\nSave screen to file");
    openShipPanel();
}

void TIMERRADAR()
{
    stopTimer("TmrRad");
    RadarState& s = radarState();
    const TickResult r = tick(s, zoneRadius());
    if (!s.LSTART) return;
    if (r.ended) {
        setRadarMessage(kMsgEndOfExercise);
        // The pause serves no window messages, so the message is painted and put on the screen first.
        if (Form* w = win())
            if (Label* l = w->get<Label>("lblMess")) l->repaint();
        waitMs(gEndPauseMs, false);
        STBYOFF();
        return;
    }
    setLabel("lblTime", r.timeText);
    if (r.heading == HeadingAction::MoveLine) {
        LINEKURS(r.headingFrom, s.ACLRRAD);
        LINEKURS(r.headingTo, s.ACLRKURS);
    } else if (r.heading == HeadingAction::TurnScale) {
        PAINTGRAD(r.headingTo);
    }
    showReadouts();
    if (r.targetStep) {
        for (int n = 1; n <= kTargetCount; ++n) {
            const auto& st = r.steps[static_cast<std::size_t>(n - 1)];
            if (!st) continue;
            if (s.LEXO) MOVEEXO(n);
            placeMarker(n, st->marker);
        }
        for (int i = 0; i < r.beeps; ++i) warningBeep();
        if (r.recordFailed) tellLogWriteFailed();
        if (s.NZAXVAT > 0) {
            const AcquiredReadout a = acquiredReadout(s);
            setLabel("lblPel", a.bearing);
            setLabel("lblDist", a.distance);
            setLabel("lblNom", a.number);
        }
    }
    startTimer("TmrRad");
}

void STBYOFF()
{
    RadarState& s = radarState();
    stopTimer("TmrRad");
    stopTimer("tmrAnt");
    CLOSEEXO();
    NKD(0);
    SETORIENT(1);
    LINEKURS(s.OLDCURS, s.ACLRRAD);
    if (s.LEBL) SETEBL();
    if (s.LVRM) SETVRM();
    // The run ends before the wait below, so that a run-only button pressed meanwhile does nothing.
    endRun(s);
    for (int n = 1; n <= kTargetCount; ++n) parkMarker(n);
    setLabel("lblTime", "00:00:00");
    setLabel("lblOwnCurs", "Course:");
    setLabel("lblOwnSp", "Speed :");
    setLabel("lblOrient", s.AORIENT[0] + " Up");
    setLabel("imgAlarm", "");
    setLabel("imgEcho", "");
    SETZAXVAT(0);
    standByWait(kStandByWaitMs);
    const QString name = logName(s.FILEMANEVR);
    const bool writeFailed = s.logFailed;
    const LogEnd end = finishRunLog(s, runTitle());
    setRadarMessage("");
    if (end == LogEnd::Failed) tellLogOutcome(name, writeFailed);
}

void RELEASERADAR()
{
    if (radarState().LSTART) return;
    releaseShipPanel();
    if (Form* w = win()) w->release();
}

} // namespace tsr
