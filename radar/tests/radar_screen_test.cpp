// WinRadar on a real X server: what the screen shows while the window is busy (the end-of-exercise pause), the scope
// as repainted piece by piece during a run, after the scale's redraw and under held knobs equal to the scope painted
// whole, a run with everything on as drawn, and clicks on the scope's marks through the window.
#include "platform/testing/wait_until.h"
#include "radar/tests/radar_window_fixture.h"

#include <QGuiApplication>

#include <QScreen>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <xcb/xcb.h>

namespace tsr {
namespace {

// The screen's pixels through a connection of its own, so that it works while the window's thread is busy.
QImage screenPixels(const QRect& r)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return {};
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const auto cookie = xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, static_cast<int16_t>(r.x()),
                                      static_cast<int16_t>(r.y()), static_cast<uint16_t>(r.width()),
                                      static_cast<uint16_t>(r.height()), ~0u);
    xcb_get_image_reply_t* reply = xcb_get_image_reply(c, cookie, nullptr);
    QImage out;
    if (reply && xcb_get_image_data_length(reply) >= r.width() * r.height() * 4)
        out = QImage(xcb_get_image_data(reply), r.width(), r.height(), r.width() * 4, QImage::Format_RGB32).copy();
    std::free(reply);
    xcb_disconnect(c);
    return out;
}

void saveShot(const QImage& img, const char* name)
{
    if (const char* dir = std::getenv("TSR_SHOT_DIR")) img.save(QString::fromLocal8Bit(dir) + "/" + name);
}

int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF) ? 1 : 0;
    return n;
}

// Waits until every paint the window asked for has reached the X server: the posted paints are served (a drawing
// posts its dirty area, which posts Qt's paint), and a round trip on the program's own connection finds the server
// done with everything sent before it.
void settle()
{
    for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
    if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_connection_t* c = x11->connection();
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }
}

class RadarScreen : public RadarWindow {
protected:
    void SetUp() override
    {
        RadarWindow::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        // The init handler paints the scale once the window is up.
        ASSERT_TRUE(testing_wait::waitUntil([&] { return w->surface()->image().pixelColor(410 - 2, 35 - 2) == QColor(0, 255, 0); }));
        settle();
    }

    void click(const char* name)
    {
        auto* b = w->get<QAbstractButton>(name);
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // The mouse pointer put on a point of the window, and there.
    void pointAt(QPoint windowPoint)
    {
        const QPoint global = w->mapToGlobal(windowPoint);
        QCursor::setPos(global);
        ASSERT_TRUE(testing_wait::waitUntil([&] { return QCursor::pos() == global; }, 3000));
    }

    // A knob held with the mouse for `steps` ticks of its repeat, then released where it was pressed.
    void holdKnob(const char* knob, QPoint at, int steps)
    {
        QWidget* k = w->control(knob);
        int ticked = 0;
        const auto counting = QObject::connect(w->timer("tmrDU"), &QTimer::timeout, w, [&] { ++ticked; });
        pointAt(k->mapTo(w, at));
        QTest::mousePress(k, Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_TRUE(testing_wait::waitUntil([&] { return ticked >= steps; })) << knob;
        QTest::mouseRelease(k, Qt::LeftButton, Qt::NoModifier, at);
        QObject::disconnect(counting);
        EXPECT_FALSE(w->timer("tmrDU")->isActive()) << knob;
    }

    // The scope side as the screen shows it.
    QImage scopeOnScreen() const { return screenPixels(QRect(w->mapToGlobal(QPoint(0, 0)), QSize(826, 768))); }

    // Everything the knobs and the clock left on the screen, piece by piece, is what a whole repaint shows.
    void expectTheScreenAsAWholeRepaint(const char* shot)
    {
        w->timer("tmrAnt")->stop();   // the antenna keeps turning: stopped for the comparison
        w->timer("TmrRad")->stop();
        settle();
        const QImage shown = scopeOnScreen();
        w->repaint();
        settle();
        saveShot(shown, shot);
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(differingPixels(shown, scopeOnScreen()), 0);
    }

    // The message box's area on the screen (the label lblMess at row 695, column 30, 115 x 50).
    QRect messageArea() const { return QRect(w->mapToGlobal(QPoint(30, 695)), QSize(115, 50)); }
};

TEST_F(RadarScreen, TheEndOfTheExerciseShowsItsMessageDuringThePause)
{
    click("cmdStOn");
    ticks(3600);
    settle();
    const QImage running = screenPixels(messageArea());
    ASSERT_FALSE(running.isNull());

    // The last tick holds the window still for 5 s; the screen is looked at from another thread meanwhile, until
    // the message area changes or the pause is over.
    setEndOfExercisePause(5000);
    std::atomic<bool> pausing{true};
    QImage during;
    std::thread look([&] {
        while (pausing) {
            const QImage now = screenPixels(messageArea());
            if (!now.isNull() && differingPixels(now, running) > 0) {
                during = now;
                saveShot(screenPixels(QRect(w->mapToGlobal(QPoint(0, 0)), QSize(826, 768))), "WinRadar_end_pause.png");
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    QElapsedTimer held;
    held.start();
    TIMERRADAR();
    pausing = false;
    look.join();
    EXPECT_GE(held.elapsed(), 5000);
    EXPECT_FALSE(radarState().LSTART);
    ASSERT_FALSE(during.isNull()) << "the screen still showed the running message";

    // What the label shows with that text, painted at leisure, is what the screen showed during the pause.
    setRadarMessage("The end of exercise");
    settle();
    EXPECT_EQ(differingPixels(during, screenPixels(messageArea())), 0);
    setRadarMessage("");
    settle();
    EXPECT_GT(differingPixels(during, screenPixels(messageArea())), 0);
}

// Everything a run draws, repainted only where it changed, leaves the screen as a whole repaint would.
TEST_F(RadarScreen, TheScopeRepaintedPieceByPieceEqualsTheScopePaintedWhole)
{
    click("cmdStOn");
    for (const char* b : {"cmdRing1", "cmdEcho1", "cmdEBL", "cmdVRM", "cmdZoneOn"}) click(b);
    for (int i = 0; i < 40; ++i) TIMERRADAR();
    // Hold the EBL knob's right half, then the VRM knob's left half, for twenty steps each.
    for (const char* knob : {"imgEBL", "imgVRM"}) {
        holdKnob(knob, std::string(knob) == "imgEBL" ? QPoint(35, 25) : QPoint(10, 25), 20);
        // The knob redraws the other figures only where its line or circle went: drawing them all again
        // changes nothing.
        const QImage held = w->surface()->image().copy();
        REFRESHRADAR();
        EXPECT_EQ(held, w->surface()->image()) << knob;
    }
    click("cmdRange1");
    click("cmdOrient2");
    click("cmdRing2");
    for (int i = 0; i < 12; ++i) TIMERRADAR();
    expectTheScreenAsAWholeRepaint("WinRadar_run_pieces.png");
}

// The bearing scale redrawn whole (a turn of the orientation, a course change in Course Up), then a knob held across
// the rings and the scale's band: the screen is still what a whole repaint shows.
TEST_F(RadarScreen, TheScaleRedrawnThenAKnobHeldLeaveTheScreenAsAWholePaint)
{
    click("cmdStOn");
    for (const char* b : {"cmdRing1", "cmdEBL", "cmdVRM"}) click(b);
    PAINTGRAD(123.4);
    holdKnob("imgVRM", QPoint(35, 25), 40);   // the circle grows through both rings
    PAINTGRAD(0);
    holdKnob("imgEBL", QPoint(10, 25), 30);
    const QImage held = w->surface()->image().copy();
    REFRESHRADAR();
    EXPECT_EQ(held, w->surface()->image());
    expectTheScreenAsAWholeRepaint("WinRadar_scale_then_knob.png");
}

// A target marker and a trail dot under the mouse, clicked through the window as the pointer would: the marker
// takes its click (its target is acquired and a knob's repeat left running goes on), the dot passes it to the window
// (whose release stops that repeat); over a marker the pointer is the cross.
TEST_F(RadarScreen, AClickOnATargetMarkerAcquiresItAndOneOnATrailDotReachesTheWindow)
{
    click("cmdStOn");
    click("cmdEcho1");
    click("cmdVRM");
    ticks(12);   // two target steps: two trail dots behind each target
    w->timer("TmrRad")->stop();
    w->timer("tmrAnt")->stop();
    // The VRM knob as a release elsewhere leaves it: turned, its repeat running.
    radarState().CIMGDU = "imgVRM";
    radarState().NINCRDU = 1;
    w->get<Picture>("imgVRM")->setPictureName("RU_R", true);
    w->timer("tmrDU")->start();
    settle();
    QWindow* window = w->windowHandle();
    const QPoint marker = mark("lblCel2").where.center();
    QTest::mouseMove(window, marker);
    EXPECT_TRUE(testing_wait::waitUntil([&] { return w->surface()->cursor().shape() == Qt::BitmapCursor; }, 3000))
        << "the cross";
    QTest::mouseClick(window, Qt::LeftButton, {}, marker);
    EXPECT_EQ(radarState().NZAXVAT, 2);
    EXPECT_EQ(mark("lblCel2").colour, (Rgb{0, 255, 0}));
    EXPECT_EQ(mark("lblCel1").colour, (Rgb{255, 255, 0}));
    EXPECT_TRUE(w->timer("tmrDU")->isActive()) << "a release on a marker does not reach the window";
    // The older of target 1's two dots stands clear of its marker.
    const QRect dot = mark("lblExo1_2").where;
    ASSERT_GT(dot.y(), 0);
    ASSERT_FALSE(dot.intersects(mark("lblCel1").where));
    QTest::mouseMove(window, dot.center());
    EXPECT_TRUE(testing_wait::waitUntil([&] { return w->surface()->cursor().shape() != Qt::BitmapCursor; }, 3000));
    QTest::mouseClick(window, Qt::LeftButton, {}, dot.center());
    EXPECT_FALSE(w->timer("tmrDU")->isActive());
    EXPECT_EQ(w->get<Picture>("imgVRM")->pictureName(), "RU_C");
    EXPECT_EQ(radarState().NZAXVAT, 2);
    settle();
    EXPECT_EQ(screenPixels(QRect(w->mapToGlobal(mark("lblCel2").where.topLeft()), QSize(1, 1))).pixelColor(0, 0),
              QColor(0, 255, 0));
}

// A run with everything on, drawn by the clock's and the knobs' own operations (no timer in the way, so the picture is
// the same at every run): rings, echo trails, EBL, VRM, the zone and an acquired target, North Up and Course Up.
TEST_F(RadarScreen, AFullRunAsDrawn)
{
    click("cmdStOn");
    for (const char* b : {"cmdRing1", "cmdEcho1", "cmdEBL", "cmdVRM", "cmdZoneOn"}) click(b);
    w->timer("tmrAnt")->stop();
    for (int i = 0; i < 60; ++i) TIMERRADAR();
    w->timer("TmrRad")->stop();
    for (int i = 0; i < 30; ++i) TIMERDU("imgEBL", 0.5);
    for (int i = 0; i < 25; ++i) TIMERDU("imgVRM", 1);
    SETZAXVAT(1);
    radarState().NANT = 88;
    ANTENNA();
    w->timer("tmrAnt")->stop();
    settle();
    const QImage north = w->grab().toImage();
    saveShot(north, "WinRadar_full_run.png");
    const RadarState& s = radarState();
    const auto near = [](const QImage& img, QPoint at, QColor c) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (img.pixelColor(at + QPoint(dx, dy)) == c) return true;
        return false;
    };
    EXPECT_TRUE(near(north, QPoint(410, 380 - 113), QColor(128, 128, 64)));   // the inner ring
    const double vrm = s.AEBLVRM.second * s.SCALERADAR;
    EXPECT_TRUE(near(north, QPoint(410 - static_cast<int>(vrm), 380), QColor(100, 200, 100)));
    const ScreenPoint target{targetValue(s, 1, aman::kRow), targetValue(s, 1, aman::kCol)};
    EXPECT_EQ(north.pixelColor(static_cast<int>(target.col) + 1, static_cast<int>(target.row) + 1), QColor(0, 255, 0));
    // Trail dots k = 1..15 are {196 - 10k, 196 - 10k, 0}; the newest may stand under its marker.
    int trail = 0;
    for (int y = 40; y < 720; ++y)
        for (int x = 70; x < 750; ++x) {
            const QColor c = north.pixelColor(x, y);
            trail += c.red() == c.green() && c.blue() == 0 && c.red() >= 46 && c.red() <= 176 && (196 - c.red()) % 10 == 0;
        }
    EXPECT_GT(trail, 0) << "no trail dot";
    click("cmdOrient2");
    for (int i = 0; i < 12; ++i) TIMERRADAR();
    w->timer("TmrRad")->stop();
    settle();
    saveShot(w->grab().toImage(), "WinRadar_course_up.png");
}

} // namespace
} // namespace tsr

namespace tsr {
namespace {

class RadarLongName : public RadarScreen {
protected:
    RadarLongName() { trainee = std::string(120, 'N') + "_END"; }
};

// Alt+S with a name far wider than the message box: the box shows the name's start and its end, the digits.
TEST_F(RadarLongName, AScreenshotNameLongerThanTheMessageBoxShowsItsEnd)
{
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_S, Qt::AltModifier);
    auto* mess = w->get<Label>("lblMess");
    ASSERT_TRUE(testing_wait::waitUntil([&] { return mess->text().startsWith("Screen in file"); }));
    settle();
    const QStringList lines = mess->text().split("\r\n");
    ASSERT_EQ(lines.size(), 2) << mess->text().toStdString();
    EXPECT_EQ(lines[0], "Screen in file");
    EXPECT_TRUE(lines[1].startsWith("N")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QChar(0x2026))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith("_000000.png")) << lines[1].toStdString();
    EXPECT_LE(mess->fontMetrics().horizontalAdvance(lines[1]), mess->contentsRect().width());
    saveShot(screenPixels(QRect(w->mapToGlobal(QPoint(20, 665)), QSize(140, 90))), "WinRadar_long_screenshot_name.png");
}

} // namespace
} // namespace tsr
