// WinRadar on a real X server: what the screen shows while the window is busy (the end-of-exercise pause), and
// the scope as repainted piece by piece during a run equal to the scope painted whole.
#include "radar/tests/radar_window_fixture.h"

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

class RadarScreen : public RadarWindow {
protected:
    void SetUp() override
    {
        RadarWindow::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        QTest::qWait(300);
    }

    void click(const char* name)
    {
        auto* b = w->get<QAbstractButton>(name);
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // The message box's area on the screen (the label lblMess at row 695, column 30, 115 x 50).
    QRect messageArea() const { return QRect(w->mapToGlobal(QPoint(30, 695)), QSize(115, 50)); }
};

TEST_F(RadarScreen, TheEndOfTheExerciseShowsItsMessageDuringThePause)
{
    click("cmdStOn");
    ticks(3600);
    QTest::qWait(200);
    const QImage running = screenPixels(messageArea());
    ASSERT_FALSE(running.isNull());

    // The last tick holds the window still for 5 s; the screen is looked at from another thread meanwhile.
    setEndOfExercisePause(5000);
    QImage during;
    std::thread look([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        during = screenPixels(messageArea());
        saveShot(screenPixels(QRect(w->mapToGlobal(QPoint(0, 0)), QSize(826, 768))), "WinRadar_end_pause.png");
    });
    QElapsedTimer held;
    held.start();
    TIMERRADAR();
    look.join();
    EXPECT_GE(held.elapsed(), 5000);
    EXPECT_FALSE(radarState().LSTART);
    ASSERT_FALSE(during.isNull());
    EXPECT_GT(differingPixels(during, running), 0) << "the screen still showed the running message";

    // What the label shows with that text, painted at leisure, is what the screen showed during the pause.
    setRadarMessage("The end of exercise");
    QTest::qWait(300);
    EXPECT_EQ(differingPixels(during, screenPixels(messageArea())), 0);
    setRadarMessage("");
    QTest::qWait(300);
    EXPECT_GT(differingPixels(during, screenPixels(messageArea())), 0);
}

// Everything a run draws, repainted only where it changed, leaves the screen as a whole repaint would.
TEST_F(RadarScreen, TheScopeRepaintedPieceByPieceEqualsTheScopePaintedWhole)
{
    click("cmdStOn");
    for (const char* b : {"cmdRing1", "cmdEcho1", "cmdEBL", "cmdVRM", "cmdZoneOn"}) click(b);
    for (int i = 0; i < 40; ++i) TIMERRADAR();
    // Hold the EBL knob's right half, then the VRM knob's left half, for a second each.
    for (const char* knob : {"imgEBL", "imgVRM"}) {
        QWidget* k = w->control(knob);
        const QPoint at = std::string(knob) == "imgEBL" ? QPoint(35, 25) : QPoint(10, 25);
        QCursor::setPos(k->mapToGlobal(at));
        QTest::qWait(50);
        QTest::mousePress(k, Qt::LeftButton, Qt::NoModifier, at);
        QTest::qWait(1000);
        QTest::mouseRelease(k, Qt::LeftButton, Qt::NoModifier, at);
        // The knob redraws the other figures only where its line or circle went: drawing them all again
        // changes nothing.
        const QImage held = w->surface()->directImage().copy();
        REFRESHRADAR();
        EXPECT_EQ(held, w->surface()->directImage()) << knob;
    }
    click("cmdRange1");
    click("cmdOrient2");
    click("cmdRing2");
    for (int i = 0; i < 12; ++i) TIMERRADAR();
    QTest::qWait(300);
    w->timer("tmrAnt")->stop();   // the antenna keeps turning: stopped for the comparison
    w->timer("TmrRad")->stop();
    QTest::qWait(300);
    const QRect scope(w->mapToGlobal(QPoint(0, 0)), QSize(826, 768));
    const QImage shown = screenPixels(scope);
    w->repaint();
    QTest::qWait(300);
    const QImage whole = screenPixels(scope);
    saveShot(shown, "WinRadar_run_pieces.png");
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(differingPixels(shown, whole), 0);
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
    QTest::qWait(100);
    QTest::keyClick(w, Qt::Key_S, Qt::AltModifier);
    QTest::qWait(200);
    auto* mess = w->get<Label>("lblMess");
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
