// WinRadar and SplShip driven through their named controls on a small exercise: stand-by guards, Pulse,
// the clock's target steps and log records, Stand-By keeping or dropping the log, range, knobs, orientation,
// acquisition, the screenshot and the own-ship panel.
#include "platform/testing/wait_until.h"
#include "radar/tests/radar_window_fixture.h"
#include "radar/exercise_run.h"
#include "platform/testing/file_size_limit.h"
#include "platform/ui/fonts.h"
#include "platform/ui/desktop_services.h"

#include <csignal>
#include <sys/resource.h>

namespace tsr {
namespace {

using testing_files::TempFolder;

TEST_F(RadarWindow, OpensInStandByWithItsControls)
{
    EXPECT_EQ(w->size(), QSize(1024, 768));
    EXPECT_EQ(w->y(), 0);
    EXPECT_EQ(text("lblRange"), "12");
    EXPECT_EQ(text("lblVRM"), "VRM ");
    EXPECT_EQ(text("lblOrient"), "North Up");
    EXPECT_EQ(text("lblTime"), "00:00:00");
    EXPECT_EQ(text("lblOwnSp"), "Speed :");
    EXPECT_EQ(text("lblZoneA"), " 3.0");
    EXPECT_EQ(text("lblExe"), "Crossing");
    EXPECT_EQ(w->get<Picture>("imgEBL")->pictureName(), "RU_C");
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(at(qPrintable(QString("lblCel%1").arg(n))).y(), -25);
    EXPECT_EQ(at("lblExo5_15").y(), -15);
    EXPECT_EQ(mark("lblExo1_1").colour, (Rgb{186, 186, 0}));
    EXPECT_EQ(mark("lblExo1_15").colour, (Rgb{46, 46, 0}));
    for (const char* t : {"TmrRad", "tmrAnt", "tmrDU"}) EXPECT_FALSE(w->timer(t)->isActive()) << t;
    EXPECT_FALSE(radarState().LSTART);
    EXPECT_EQ(radarState().CFIO, trainee);
}

TEST_F(RadarWindow, RunOnlyControlsDoNothingInStandBy)
{
    for (const char* b : {"cmdRange1", "cmdRing1", "cmdEcho1", "cmdOrient2", "cmdZoneOn", "cmdEBL", "cmdVRM", "cmdStOff"})
        press(b);
    const RadarState& s = radarState();
    EXPECT_EQ(s.NDAL, 12);
    EXPECT_FALSE(s.LNKD || s.LEXO || s.LEBL || s.LVRM || s.LZONEALARM);
    EXPECT_EQ(s.CORIENT, "North");
    EXPECT_EQ(text("imgAlarm"), "");
    EXPECT_EQ(Form::find(kShipPanel), nullptr);
}

TEST_F(RadarWindow, PulseStartsTheRunWithLogClockAntennaAndPanel)
{
    press("cmdStOn");
    const RadarState& s = radarState();
    ASSERT_TRUE(s.LSTART);
    EXPECT_TRUE(w->timer("TmrRad")->isActive());
    EXPECT_TRUE(w->timer("tmrAnt")->isActive());
    ASSERT_EQ(logs().size(), 1u);
    EXPECT_EQ(logs()[0].filename(), "CADET_01.mvr");
    EXPECT_EQ(text("lblOwnCurs"), QString::fromUtf8("Course: 30.0°"));
    EXPECT_EQ(text("lblOwnSp"), "Speed: 12.0");
    EXPECT_EQ(text("imgAlarm"), "ALARM OFF");
    EXPECT_EQ(text("imgEcho"), "ECHO OFF");
    EXPECT_EQ(text("lblMess"), "Alt-S\r\nSave screen to file");
    // Both targets are on the scope, centred on their points.
    for (const char* m : {"lblCel1", "lblCel2"}) {
        EXPECT_GT(at(m).y(), 40) << m;
        EXPECT_LT(at(m).y(), 720) << m;
    }
    EXPECT_EQ(at("lblCel3").y(), -25);
    Form* panel = Form::find(kShipPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->get<Label>("lblCurs")->text(), " 30.0");
    EXPECT_EQ(panel->get<Label>("lblV")->text(), "12.0");
    EXPECT_EQ(panel->get<QSlider>("SldTel")->value(), 3);   // "Half" is 12 knots
    EXPECT_EQ(panel->get<QSpinBox>("spnSetC")->value(), 300);
    press("cmdZoneOn");
    EXPECT_EQ(text("imgAlarm"), "ALARM ON");
    EXPECT_TRUE(s.LZONEALARM);
    press("cmdZoneOff");
    EXPECT_EQ(text("imgAlarm"), "ALARM OFF");
    EXPECT_FALSE(s.LZONEALARM);
    // "Pulse" during a run does nothing.
    press("cmdStOn");
    EXPECT_EQ(logs().size(), 1u);
}

TEST_F(RadarWindow, TargetsMoveEverySixSecondsAndTheAcquiredReadoutFollows)
{
    press("cmdStOn");
    clickMark("lblCel1");
    EXPECT_EQ(radarState().NZAXVAT, 1);
    EXPECT_EQ(mark("lblCel1").colour, (Rgb{0, 255, 0}));
    EXPECT_EQ(mark("lblCel2").colour, (Rgb{255, 255, 0}));
    const QPoint moving = at("lblCel1");
    ticks(5);
    EXPECT_EQ(text("lblTime"), "00:00:05");
    EXPECT_EQ(at("lblCel1"), moving);
    EXPECT_EQ(text("lblPel"), "");
    ticks(1);
    EXPECT_EQ(text("lblTime"), "00:00:06");
    EXPECT_NE(at("lblCel1"), moving);
    EXPECT_TRUE(text("lblPel").startsWith("BRG: "));
    EXPECT_TRUE(text("lblDist").startsWith("DTG: "));
    EXPECT_EQ(text("lblNom"), QString::fromUtf8("№1"));
    EXPECT_TRUE(w->timer("TmrRad")->isActive());
    clickMark("lblCel2");   // switching targets: the readout follows at the next step
    EXPECT_EQ(mark("lblCel1").colour, (Rgb{255, 255, 0}));
    EXPECT_EQ(text("lblNom"), QString::fromUtf8("№1"));
    ticks(6);
    EXPECT_EQ(text("lblNom"), QString::fromUtf8("№2"));
    press("cmdStOff");
    EXPECT_EQ(radarState().NZAXVAT, 0);
    EXPECT_FALSE(w->control("lblPel")->isVisible());
    EXPECT_EQ(mark("lblCel2").colour, (Rgb{255, 255, 0}));
}

TEST_F(RadarWindow, EchoTrailsGrowOneDotPerStep)
{
    press("cmdStOn");
    press("cmdEcho1");
    EXPECT_EQ(text("imgEcho"), "ECHO ON");
    ticks(36);
    for (int k = 1; k <= 6; ++k) EXPECT_GT(at(qPrintable(QString("lblExo1_%1").arg(k))).y(), 0) << k;
    EXPECT_EQ(at("lblExo1_7").y(), -15);
    EXPECT_EQ(mark("lblExo1_1").where.width(), 2);   // HWCEL - 2 at 12 miles
    press("cmdEcho2");
    EXPECT_EQ(at("lblExo1_1").y(), -15);
    EXPECT_EQ(text("imgEcho"), "ECHO OFF");
}

// Stand-By after a run long enough to keep its log: the window is reset and the log has its trailer (where the
// run's length decides, the run's own tests tell).
TEST_F(RadarWindow, StandByResetsTheWindowAndKeepsALongEnoughLogWithItsTrailer)
{
    press("cmdStOn");
    ticks(120);
    ASSERT_EQ(logs().size(), 1u);
    const fs::path log = logs()[0];
    press("cmdStOff");
    EXPECT_FALSE(radarState().LSTART);
    EXPECT_FALSE(w->timer("TmrRad")->isActive());
    EXPECT_EQ(text("lblTime"), "00:00:00");
    EXPECT_EQ(text("lblOwnCurs"), "Course:");
    EXPECT_EQ(text("lblMess"), "");
    EXPECT_EQ(at("lblCel1").y(), -25);
    ASSERT_TRUE(fs::exists(log));
    std::ifstream in(log, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_TRUE(bytes.ends_with("\x1A#Crossing")) << bytes.substr(bytes.size() - 20);
}

TEST_F(RadarWindow, TheEndOfTheExerciseStandsBy)
{
    press("cmdStOn");
    ticks(3601);
    EXPECT_FALSE(radarState().LSTART);
    EXPECT_FALSE(w->timer("TmrRad")->isActive());
}

struct RangeCase {
    const char* button;
    int range;
    int marker;
    const char* label;
};

TEST_F(RadarWindow, RangeStepsBetweenThreeAndTwelveAndResetsTheMarker)
{
    press("cmdStOn");
    press("cmdRing1");
    EXPECT_EQ(text("lblRange"), "12 (4)");
    const RangeCase cases[] = {{"cmdRange1", 6, 5, "6 (2)"}, {"cmdRange1", 3, 6, "3 (1)"}, {"cmdRange1", 3, 6, "3 (1)"},
                               {"cmdRange2", 6, 5, "6 (2)"}, {"cmdRange2", 12, 4, "12 (4)"}, {"cmdRange2", 12, 4, "12 (4)"}};
    for (const RangeCase& c : cases) {
        press("cmdVRM");
        EXPECT_TRUE(radarState().LVRM);
        radarState().AEBLVRM.second = 2.5;
        press(c.button);
        EXPECT_EQ(radarState().NDAL, c.range);
        EXPECT_EQ(radarState().HWCEL, c.marker);
        EXPECT_EQ(text("lblRange"), c.label);
        EXPECT_FALSE(radarState().LVRM);
        EXPECT_EQ(text("lblVRM"), "");
        EXPECT_EQ(radarState().AEBLVRM.second, 2.0);
        EXPECT_EQ(mark("lblCel1").where.width(), c.marker);
    }
    press("cmdVRM");
    EXPECT_EQ(text("lblVRM"), "VRM  2.0");
}

TEST_F(RadarWindow, KnobsTurnWhileHeldAndStopOnRelease)
{
    press("cmdStOn");
    press("cmdEBL");
    // Through the window, so the press lands on the knob picture first and reaches the window from there.
    auto pressAt = [&](QEvent::Type type, int row, int col) {
        QCursor::setPos(w->frameGeometry().topLeft() + QPoint(col, row));
        if (type == QEvent::MouseButtonPress) QTest::mousePress(w, Qt::LeftButton, {}, QPoint(col, row));
        else QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(col, row));
    };
    pressAt(QEvent::MouseButtonPress, 470, 880);   // the middle column counts as the right half
    if (DISPLAYCOORDS(kRadarWindow, false).col != 880) GTEST_SKIP() << "the platform does not move the cursor";
    EXPECT_EQ(radarState().CIMGDU, "imgEBL");
    EXPECT_EQ(radarState().NINCRDU, 0.5);
    EXPECT_EQ(w->get<Picture>("imgEBL")->pictureName(), "RU_R");
    EXPECT_TRUE(w->timer("tmrDU")->isActive());
    pressAt(QEvent::MouseButtonRelease, 10, 10);
    EXPECT_FALSE(w->timer("tmrDU")->isActive());
    EXPECT_EQ(w->get<Picture>("imgEBL")->pictureName(), "RU_C");
    pressAt(QEvent::MouseButtonPress, 470, 950);
    EXPECT_EQ(radarState().CIMGDU, "imgVRM");
    EXPECT_EQ(radarState().NINCRDU, -1);
    EXPECT_EQ(w->get<Picture>("imgVRM")->pictureName(), "RU_L");
    pressAt(QEvent::MouseButtonRelease, 470, 950);
    EXPECT_EQ(w->get<Picture>("imgVRM")->pictureName(), "RU_C");
}

TEST_F(RadarWindow, KnobRepeatWrapsTheBearingAndTheRangeMarker)
{
    press("cmdStOn");
    press("cmdEBL");
    radarState().AEBLVRM.first = 0.5;
    const double ebl[] = {0, 359, 358.5};
    for (double b : ebl) {
        TIMERDU("imgEBL", -0.5);
        EXPECT_EQ(radarState().AEBLVRM.first, b);
    }
    press("cmdRange1");
    press("cmdRange1");   // 3 miles
    press("cmdVRM");
    radarState().AEBLVRM.second = 2.9;
    TIMERDU("imgVRM", 1);
    EXPECT_EQ(radarState().AEBLVRM.second, 0.0);
    EXPECT_EQ(text("lblVRM"), "VRM  0.0");
    radarState().AEBLVRM.second = 0.1;
    const double down[] = {0.0, 0.1, 0.0};
    for (double d : down) {
        TIMERDU("imgVRM", -1);
        EXPECT_DOUBLE_EQ(radarState().AEBLVRM.second, d);
    }
    // A knob whose overlay is off moves nothing.
    press("cmdEBL");
    TIMERDU("imgEBL", 0.5);
    EXPECT_EQ(radarState().AEBLVRM.first, 358.5);
}

TEST_F(RadarWindow, OrientationTurnsTheTargetsAndStandByReturnsToNorthUp)
{
    press("cmdStOn");
    const QPoint north = at("lblCel1");
    press("cmdOrient2");
    EXPECT_EQ(text("lblOrient"), "Course Up");
    EXPECT_NE(at("lblCel1"), north);
    press("cmdEcho1");
    press("cmdOrient2");   // the current orientation: nothing happens, the trails stay on
    EXPECT_TRUE(radarState().LEXO);
    press("cmdOrient1");
    EXPECT_EQ(at("lblCel1"), north);
    press("cmdOrient3");
    press("cmdStOff");
    EXPECT_EQ(radarState().CORIENT, "North");
    EXPECT_EQ(text("lblOrient"), "North Up");
}

TEST_F(RadarWindow, ZoneSpinnerWrapsAtBothEnds)
{
    auto* spin = w->get<QSpinBox>("spnZoneA");
    spin->setValue(120);
    EXPECT_EQ(text("lblZoneA"), "12.0");
    spin->stepUp();
    EXPECT_EQ(text("lblZoneA"), " 0.0");
    spin->stepDown();
    EXPECT_EQ(text("lblZoneA"), "12.0");
}

// Whether the colour shows within a pixel of (row, col) on the window as it is drawn now.
bool colourNear(Form* w, int row, int col, Rgb c)
{
    const QImage img = w->grab().toImage();
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
            if (img.pixelColor(col + dc, row + dr) == QColor(c.r, c.g, c.b)) return true;
    return false;
}

TEST_F(RadarWindow, ScaleHeadingLineAndRingsAreDrawnAndErasedOnTheScope)
{
    // The init handler paints the North-Up scale once the window has shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    processEvents();
    EXPECT_TRUE(colourNear(w, 35, 410, {0, 255, 0}));        // the 10-pixel tick at the top
    EXPECT_TRUE(colourNear(w, 300, 300, {0, 0, 128}));       // the scope face
    press("cmdStOn");
    // Own course 30: the heading line passes 200 px out at row 380 - 173.2, column 410 + 100.
    EXPECT_TRUE(colourNear(w, 207, 510, {230, 230, 180}));
    press("cmdRing1");
    EXPECT_TRUE(colourNear(w, 380 - 113, 410, {128, 128, 64}));
    press("cmdRing2");
    EXPECT_TRUE(colourNear(w, 380 - 113, 410, {0, 0, 132}));
    press("cmdStOff");
    EXPECT_FALSE(colourNear(w, 207, 510, {230, 230, 180}));
    EXPECT_TRUE(colourNear(w, 207, 510, {0, 0, 132}));
}

TEST_F(RadarWindow, AntennaMarkerStepsNearTheRimAndItsTimerGoesOn)
{
    press("cmdStOn");
    ANTENNA();
    EXPECT_EQ(radarState().NANT, 2);
    EXPECT_EQ(mark("lblA_1").where.size(), QSize(2, 2));
    EXPECT_LT(mark("lblA_1").where.y(), 380 - 330);   // near the rim at the top
    EXPECT_TRUE(w->timer("tmrAnt")->isActive());
}

TEST_F(RadarWindow, TheClockTimerTicksByItself)
{
    press("cmdStOn");
    QElapsedTimer waited;
    waited.start();
    ASSERT_TRUE(testing_wait::waitUntil([] { return radarState().NSECEXERS > 0; }, 5000));
    EXPECT_GE(waited.elapsed(), 900);   // a second of the exercise clock, not sooner
    EXPECT_EQ(text("lblTime"), "00:00:01");
    EXPECT_EQ(radarState().NSECEXERS, 1);
}

TEST_F(RadarWindow, AnAutopilotTurnMovesTheHeadingLineWithTheClock)
{
    press("cmdStOn");
    press("cmdOrient2");
    Form* panel = Form::find(kShipPanel);
    ASSERT_NE(panel, nullptr);
    panel->get<QSpinBox>("spnSetC")->setValue(310);   // 31.0
    EXPECT_EQ(panel->get<Label>("lblSetC")->text(), " 31.0");
    press("cmdSetC", panel);
    EXPECT_EQ(radarState().CORIENT, "North");          // setting a course forces North Up
    TIMERSHIP();
    EXPECT_EQ(panel->get<Label>("lblCurs")->text(), "30.3");   // Half: 0.3 degrees a second
    EXPECT_EQ(text("lblMess"), "Change the ship's course");
    ticks(1);
    EXPECT_DOUBLE_EQ(radarState().OLDCURS, 30.3);
    EXPECT_EQ(text("lblOwnCurs"), QString::fromUtf8("Course: 30.3°"));
    for (int i = 0; i < 3; ++i) TIMERSHIP();
    EXPECT_DOUBLE_EQ(amanNumber(radarState(), aman::kOwnCourse), 31.0);
    EXPECT_FALSE(radarState().LSETCURS);
    ticks(2);   // one more tick after the turn has ended, then the line stays
    EXPECT_FALSE(radarState().LSETCURS1);
    EXPECT_DOUBLE_EQ(radarState().OLDCURS, 31.0);
}

TEST_F(RadarWindow, ASecondPulseStartsAgainFromTheExerciseAndResetsThePanel)
{
    press("cmdStOn");
    Form* panel = Form::find(kShipPanel);
    ASSERT_NE(panel, nullptr);
    panel->get<Label>("lblTel6")->onClick();   // STOP
    panel->get<QSpinBox>("spnSetC")->setValue(900);
    for (int i = 0; i < 3; ++i) TIMERSHIP();
    ticks(12);
    press("cmdStOff");
    press("cmdStOn");
    EXPECT_EQ(Form::find(kShipPanel), panel);
    EXPECT_EQ(panel->get<Label>("lblCurs")->text(), " 30.0");
    EXPECT_EQ(panel->get<Label>("lblSetC")->text(), " 30.0");
    EXPECT_EQ(panel->get<Label>("lblV")->text(), "12.0");
    EXPECT_EQ(panel->get<QSlider>("SldTel")->value(), 3);
    EXPECT_EQ(panel->get<Label>("lblTel3")->backColor(), (Rgb{255, 255, 255}));
    EXPECT_FALSE(radarState().LSETV);
    EXPECT_EQ(amanTime(radarState()), "00:00:00");
    EXPECT_DOUBLE_EQ(targetValue(radarState(), 1, aman::kDistance), 6.0);
    EXPECT_EQ(text("lblTime"), "00:00:00");
}

TEST(RadarScreenshotName, FileNameCharactersBecomeUnderscores)
{
    const std::pair<const char*, const char*> cases[] = {
        {"CADET", "CADET_000000.png"}, {"a/b\\c", "a_b_c_000000.png"}, {"x:y*z?\"<>|", "x_y_z______000000.png"}};
    for (const auto& [name, file] : cases) EXPECT_EQ(screenshotName(name, "00:00:00"), file) << name;
    EXPECT_EQ(screenshotName("Ivanov", "01:02:03"), "Ivanov_010203.png");
    EXPECT_EQ(fileNameSafe(std::string("a\tb")), "a_b");
}

TEST_F(RadarWindow, AltSSavesTheScopeIntoTheScreenshotFolder)
{
    // The message label keeps its table font (Arial 8), in which the whole name fits.
    const Label* mess = w->get<Label>("lblMess");
    const QFont table = makeFont({"Arial", 8});
    EXPECT_EQ(mess->font().family(), table.family());
    EXPECT_EQ(mess->font().pixelSize(), table.pixelSize());
    w->raise();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(text("lblMess"), "Screen in file\r\nCADET_000000.png");
    EXPECT_TRUE(fs::exists(settings().PATHSCR + "CADET_000000.png"));
    EXPECT_FALSE(fs::exists(settings().PATHSCR + "rdr.bmp"));
}

TEST_F(RadarWindow, PowerOffActsOnlyInStandByAndReleasesBothWindows)
{
    press("cmdStOn");
    press("cmdPWOff");
    EXPECT_NE(Form::find(kRadarWindow), nullptr);
    press("cmdStOff");
    press("cmdPWOff");
    EXPECT_EQ(Form::find(kRadarWindow), nullptr);
    EXPECT_EQ(Form::find(kShipPanel), nullptr);
}

TEST_F(RadarWindow, TelegraphOrderRampsTheSpeedAndTheRudderLightsItsLamps)
{
    press("cmdStOn");
    Form* panel = Form::find(kShipPanel);
    ASSERT_NE(panel, nullptr);
    panel->get<Label>("lblTel2")->onClick();   // "Full", 15 knots
    EXPECT_EQ(panel->get<QSlider>("SldTel")->value(), 2);
    EXPECT_EQ(panel->get<Label>("lblTel2")->backColor(), (Rgb{255, 255, 255}));
    EXPECT_EQ(panel->get<Label>("lblTel3")->backColor(), (Rgb{196, 196, 196}));
    TIMERSHIP();
    EXPECT_EQ(text("lblMess"), "Change the speed of the vessel");
    EXPECT_EQ(panel->get<Label>("lblV")->text(), "12.1");   // 12.05 shown with one decimal
    press("cmdAvto", panel);
    EXPECT_FALSE(radarState().LAVTO);
    EXPECT_TRUE(panel->get<QSlider>("sldRu")->isEnabled());
    panel->get<QSlider>("sldRu")->setValue(-2);
    EXPECT_EQ(panel->get<Label>("lblRu1")->backColor(), (Rgb{200, 0, 0}));
    EXPECT_EQ(panel->get<Label>("lblRu3")->backColor(), (Rgb{255, 255, 255}));
    press("cmdAvto", panel);
    EXPECT_EQ(panel->get<QSlider>("sldRu")->value(), 0);
    EXPECT_EQ(panel->get<Label>("lblRu1")->backColor(), (Rgb{255, 255, 255}));
    EXPECT_FALSE(panel->get<QSlider>("sldRu")->isEnabled());
}

} // namespace
} // namespace tsr

namespace tsr {
namespace {

// A real click on RINGS "On" while Stand-By waits for its last window messages finds the run over.
TEST_F(RadarWindow, ARingsClickDuringStandBysWaitFindsTheRunOver)
{
    QTest::mouseClick(w->control("cmdStOn"), Qt::LeftButton);
    ASSERT_TRUE(radarState().LSTART);
    ticks(3);
    bool clicked = false;
    QTimer::singleShot(10, w, [&] {
        QTest::mouseClick(w->control("cmdRing1"), Qt::LeftButton);
        clicked = true;
    });
    QTest::mouseClick(w->control("cmdStOff"), Qt::LeftButton);
    ASSERT_TRUE(clicked) << "the click came after Stand-By's wait";
    EXPECT_FALSE(radarState().LSTART);
    EXPECT_FALSE(radarState().LNKD);
    EXPECT_EQ(text("lblRange"), "12");
    const QImage& scope = w->surface()->image();
    const QRgb ring = qRgb(128, 128, 64);
    int ringPixels = 0;
    for (int y = 0; y < scope.height(); ++y)
        for (int x = 0; x < scope.width(); ++x) ringPixels += (scope.pixel(x, y) | 0xFF000000) == ring ? 1 : 0;
    EXPECT_EQ(ringPixels, 0);
}

using testing_files::FileSizeLimit;

// A log that cannot be made at Pulse: the run does not start, and the trainee hears and reads why, as when a
// record fails during the run; no empty log is left behind.
TEST_F(RadarWindow, PulseWithoutALogStaysInStandByWithABeepAndABox)
{
    struct Case {
        const char* what;
        bool missingFolder;
        std::uintmax_t sizeLimit;  // 0: none
    };
    const Case cases[] = {
        {"no log folder", true, 0},
        {"the header does not fit the file-size limit", false, 1000},
    };
    const Settings original = settings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings s = original;
        if (c.missingFolder) s.PATHSTD = (folder.path() / "missing" / "MVR").string() + "/";
        createSettings(s);
        MessageRobot robot;
        const long long beeps = warningBeepCount();
        {
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit) limit.emplace(c.sizeLimit);
            press("cmdStOn");
        }
        EXPECT_FALSE(radarState().LSTART);
        EXPECT_FALSE(w->timer("TmrRad")->isActive());
        EXPECT_EQ(text("lblMess"), kMsgNoLog);
        EXPECT_EQ(Form::find(kShipPanel), nullptr);
        EXPECT_EQ(warningBeepCount(), beeps + 1);
        ASSERT_EQ(robot.seen.size(), 1);
        EXPECT_TRUE(robot.seen[0].contains(QString::fromUtf8("Журнал маневрирования не создан"))) << robot.seen[0].toStdString();
        EXPECT_TRUE(robot.seen[0].contains("CADET_01.mvr")) << robot.seen[0].toStdString();
        if (!c.missingFolder) {
            EXPECT_TRUE(fs::is_empty(s.PATHSTD)) << "an empty log was left";
        }
    }
}

TEST_F(RadarWindow, ALogThatCannotBeWrittenIsToldAtOnceAndAtStandByAndKeepsWhatItHolds)
{
    MessageRobot robot;
    QTest::mouseClick(w->control("cmdStOn"), Qt::LeftButton);
    ticks(36);   // records of seconds 0, 12, 24 and 36
    const std::string log = radarState().FILEMANEVR;
    ASSERT_FALSE(log.empty());
    const long long beeps = warningBeepCount();
    {
        FileSizeLimit full(fs::file_size(log));
        ticks(12);   // the record of second 48 cannot be written
        // The box opens once the tick is over, and the robot answers it.
        ASSERT_TRUE(testing_wait::waitUntil([&] { return !robot.seen.isEmpty() && !Form::find("WinMsg"); }));
    }
    EXPECT_EQ(warningBeepCount(), beeps + 1);
    ASSERT_EQ(robot.seen.size(), 1);
    EXPECT_TRUE(robot.seen[0].contains(QString::fromUtf8("не записывается"))) << robot.seen[0].toStdString();
    EXPECT_TRUE(robot.seen[0].contains("CADET_01.mvr"));
    // The run goes on, and the failure is told once.
    EXPECT_TRUE(radarState().LSTART);
    ticks(24);
    // What the ticks posted (a box would open from there) has run: the window got as far as it can.
    for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
    EXPECT_EQ(text("lblTime"), "00:01:12");
    EXPECT_EQ(robot.seen.size(), 1);
    EXPECT_EQ(warningBeepCount(), beeps + 1);

    QTest::mouseClick(w->control("cmdStOff"), Qt::LeftButton);
    EXPECT_FALSE(radarState().LSTART);
    ASSERT_EQ(robot.seen.size(), 2);
    EXPECT_TRUE(robot.seen[1].contains(QString::fromUtf8("записан не полностью"))) << robot.seen[1].toStdString();
    EXPECT_TRUE(robot.seen[1].contains("CADET_01.mvr"));
    EXPECT_EQ(warningBeepCount(), beeps + 2);
    // What was written stays, though it is fewer than the 11 records a kept log needs.
    ASSERT_TRUE(fs::exists(log));
    ASSERT_TRUE(useTable(log, "CHECKLOG", false));
    Table* t = table("CHECKLOG");
    EXPECT_EQ(t->recCount(), 4u);
    t->go(4);
    EXPECT_EQ(std::get<std::string>(t->get(std::string_view("TIME_"))), "00:00:36");
    closeTable("CHECKLOG");
}

} // namespace
} // namespace tsr

namespace tsr {
namespace {

// Alt+F4 pressed on the keyboard with the window in front.
void pressAltF4On(Form* f)
{
    f->raise();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    QTest::keyClick(f, Qt::Key_F4, Qt::AltModifier);
    processEvents();
}

// The panel as the trainee meets it: mouse clicks on the order names, on "Set" and "Auto", the spinner's arrows,
// the rudder moved by keys, and Alt+F4 refused during a run.
TEST_F(RadarWindow, ThePanelAnswersRealClicksAndKeys)
{
    QTest::mouseClick(w->control("cmdStOn"), Qt::LeftButton);
    Form* panel = Form::find(kShipPanel);
    ASSERT_NE(panel, nullptr);
    QTest::mouseClick(panel->control("lblTel1"), Qt::LeftButton);   // "Full Sea"
    EXPECT_EQ(panel->get<QSlider>("SldTel")->value(), 1);
    EXPECT_TRUE(radarState().LSETV);
    EXPECT_EQ(panel->get<Label>("lblTel1")->backColor(), (Rgb{255, 255, 255}));
    EXPECT_EQ(panel->control("lblTelInd1")->y(), panel->control("lblTel1")->y() - 1);

    auto* spin = panel->get<QSpinBox>("spnSetC");
    spin->setValue(0);
    panel->raise();
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, spin->height() - 4));   // down arrow
    EXPECT_EQ(spin->value(), 3599);
    EXPECT_EQ(panel->get<Label>("lblSetC")->text(), "359.9");

    QTest::mouseClick(w->control("cmdOrient2"), Qt::LeftButton);
    ASSERT_EQ(radarState().CORIENT, "Course");
    QTest::mouseClick(panel->control("cmdAvto"), Qt::LeftButton);   // hand steering turns the scope North Up
    EXPECT_FALSE(radarState().LAVTO);
    EXPECT_EQ(radarState().CORIENT, "North");
    EXPECT_FALSE(panel->control("cmdSetC")->isEnabled());
    auto* rudder = panel->get<QSlider>("sldRu");
    rudder->setFocus();
    QTest::keyClick(rudder, Qt::Key_Right);
    QTest::keyClick(rudder, Qt::Key_Right);
    EXPECT_EQ(rudder->value(), 2);
    EXPECT_EQ(panel->get<Label>("lblRu4")->backColor(), (Rgb{0, 200, 0}));
    TIMERSHIP();   // Full Sea's 0.5 degrees a second, twice
    EXPECT_EQ(panel->get<Label>("lblCurs")->text(), "31.0");

    pressAltF4On(panel);   // refused during a run
    EXPECT_NE(Form::find(kShipPanel), nullptr);
    EXPECT_NE(Form::find(kRadarWindow), nullptr);
    QTest::mouseClick(w->control("cmdStOff"), Qt::LeftButton);
    pressAltF4On(Form::find(kShipPanel));   // in stand-by it powers the radar off
    EXPECT_EQ(Form::find(kShipPanel), nullptr);
    EXPECT_EQ(Form::find(kRadarWindow), nullptr);
}

} // namespace
} // namespace tsr
