// The drawing layer repaints only what a drawing can have changed, and finds controls by name from an index.
#include "platform/ui/controls.h"
#include "platform/ui/draw_surface.h"
#include "platform/ui/drawing.h"
#include "platform/ui/form.h"

#include <QApplication>
#include <QScreen>
#include <QPainter>
#include <QRegion>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace tsr {
namespace {

// Every pixel the figure changes on a blank image must lie within the damage rectangles.
void expectDamageHolds(const std::vector<QRect>& damage, const std::function<void(QPainter&)>& draw,
                       const char* what)
{
    QImage img(1024, 768, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        draw(p);
    }
    QRegion held;
    for (const QRect& r : damage) held += r;
    int drawn = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) != 0) {
                ++drawn;
                ASSERT_TRUE(held.contains(QPoint(x, y))) << what << ": pixel " << x << "," << y;
            }
    EXPECT_GT(drawn, 0) << what;
}

struct LineCase {
    QPoint a, b;
    int width;
};

TEST(DrawDamage, LinePiecesHoldEveryPixelOfTheLine)
{
    const LineCase cases[] = {
        {{410, 380}, {410, 40}, 1},     // straight up from the scope centre
        {{410, 380}, {750, 380}, 1},    // to the right
        {{410, 380}, {169, 139}, 1},    // 45 degrees up-left
        {{410, 380}, {527, 700}, 1},    // steep
        {{410, 380}, {411, 381}, 1},    // one pixel on
        {{300, 300}, {300, 300}, 1},    // a point
        {{100, 700}, {900, 650}, 3},    // shallow and wide
        {{20, 20}, {1000, 740}, 5},
        {{500, 100}, {130, 620}, 2},    // even widths lean to one side
        {{700, 400}, {710, 90}, 4},
        {{0, 0}, {1023, 767}, 1},       // corner to corner
    };
    for (const LineCase& c : cases)
        expectDamageHolds(lineDamage(c.a, c.b, c.width),
                          [&](QPainter& p) {
                              p.setPen(QPen(Qt::red, c.width));
                              p.drawLine(c.a, c.b);
                          },
                          "line");
}

TEST(DrawDamage, EllipsePiecesHoldEveryPixelOfTheEllipse)
{
    const std::pair<QRect, int> cases[] = {
        {QRect(QPoint(297, 267), QPoint(522, 492)), 1},   // the inner range ring
        {QRect(QPoint(184, 154), QPoint(635, 605)), 1},   // the outer range ring
        {QRect(QPoint(52, 22), QPoint(767, 737)), 35},    // the bearing scale's erasing band
        {QRect(QPoint(400, 370), QPoint(419, 389)), 1},   // a small circle
        {QRect(QPoint(100, 100), QPoint(700, 300)), 2},   // flat
        {QRect(QPoint(409, 379), QPoint(410, 380)), 1},   // a dot
        {QRect(QPoint(353, 323), QPoint(466, 436)), 1},   // the range marker at 2 miles on the 12-mile scale
        {QRect(QPoint(300, 200), QPoint(520, 560)), 4},   // tall, even width
    };
    for (const auto& [box, width] : cases)
        expectDamageHolds(ellipseDamage(box, width),
                          [&](QPainter& p) {
                              p.setPen(QPen(Qt::red, width));
                              p.setBrush(Qt::NoBrush);
                              p.drawEllipse(box);
                          },
                          "ellipse");
}

TEST(DrawDamage, AThinFigureRepaintsABandNotItsBox)
{
    QRegion ring;
    for (const QRect& r : ellipseDamage(QRect(QPoint(184, 154), QPoint(635, 605)), 1)) ring += r;
    long long area = 0;
    for (const QRect& r : ring) area += static_cast<long long>(r.width()) * r.height();
    EXPECT_LT(area, 452LL * 452 / 4);
}

int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
}

// A sub-area painted alone shows what the whole window shows there.
TEST(DrawSurfaceKept, APartialPaintShowsTheSameAsAFullOne)
{
    auto* f = new Form("WinKeptPart", 400, 300, {255, 255, 255});
    DrawSurface* s = f->surface();
    for (int i = 0; i < 40; ++i) {
        // Upright and level lines: a clipped slanted line may start a pixel aside, whatever is kept.
        s->keptLine({10.0 + 7 * i, 5}, {10.0 + 7 * i, 395}, {255, 0, 0}, 1 + i % 3);
        s->keptLine({5, 3.0 + 9 * i}, {290, 3.0 + 9 * i}, {0, 160, 0}, 1);
        s->keptRect({20.0 + 5 * i, 30.0 + 2 * i}, {60.0 + 5 * i, 80.0 + 2 * i}, {0, 0, 255}, 1);
    }
    s->keptText({150, 120}, "Kept text", QFont("DejaVu Sans", 11), {0, 128, 0});
    s->directLine({0, 0}, {299, 399}, {0, 0, 0}, 1);   // direct drawings are copied, so slanted is fine
    const QImage whole = f->grab().toImage();
    for (const QRect part : {QRect(0, 0, 64, 64), QRect(130, 100, 90, 40), QRect(300, 200, 100, 100),
                             QRect(63, 63, 3, 3)})
        EXPECT_EQ(differingPixels(f->grab(part).toImage(), whole.copy(part)), 0) << part.x() << "," << part.y();
    f->release();
    QApplication::processEvents();
}

// A paint of a few spots far apart (the dots a playback step moves) draws in each spot what a whole paint
// shows there, and nothing between them changes.
TEST(DrawSurfaceKept, SpotsPaintedTogetherShowWhatTheWholeWindowShows)
{
    auto* f = new Form("WinKeptSpots", 400, 300, {255, 255, 255});
    DrawSurface* s = f->surface();
    for (int i = 0; i < 40; ++i) {
        s->keptLine({10.0 + 7 * i, 5}, {10.0 + 7 * i, 395}, {255, 0, 0}, 1 + i % 3);
        s->keptLine({5, 3.0 + 9 * i}, {290, 3.0 + 9 * i}, {0, 160, 0}, 1);
    }
    f->show();
    QApplication::processEvents();
    const QImage whole = f->grab().toImage();
    QImage spots(f->size(), QImage::Format_ARGB32_Premultiplied);
    spots.fill(Qt::black);
    QRegion region(QRect(12, 8, 6, 6));
    region += QRect(350, 250, 7, 7);
    region += QRect(200, 140, 5, 5);
    {
        QPainter p(&spots);
        f->render(&p, region.boundingRect().topLeft(), region);  // the region stays where it is
    }
    for (const QRect& r : region)
        EXPECT_EQ(differingPixels(spots.copy(r), whole.copy(r)), 0) << r.x() << "," << r.y();
    EXPECT_EQ(spots.pixelColor(100, 100), QColor(0, 0, 0));  // outside the spots nothing is painted
    f->release();
    QApplication::processEvents();
}

TEST(DrawSurfaceKept, ErasingAtOnceClearsEveryCell)
{
    auto* f = new Form("WinKeptErase", 200, 200, {255, 255, 255});
    f->surface()->keptLine({10, 10}, {190, 190}, {255, 0, 0}, 1);
    f->surface()->eraseKept();
    f->surface()->keptLine({100, 10}, {100, 190}, {0, 0, 255}, 1);
    const QImage img = f->grab().toImage();
    EXPECT_EQ(QColor(img.pixel(10, 10)), QColor(255, 255, 255));
    EXPECT_EQ(QColor(img.pixel(10, 100)), QColor(0, 0, 255));
    f->release();
    QApplication::processEvents();
}

struct Figure {
    const char* what;
    bool ellipse;
    QPoint a, b;   ///< line ends, or the ellipse's box corners
};

class DrawSurfaceRedraw : public testing::TestWithParam<Figure> {};

// The radar draws its figures again and again, erases them by drawing them in the scope's colour, and turns a line
// across them. However often a figure is drawn, the direct drawings hold exactly what the painter gives for the
// same drawings in the same order.
TEST_P(DrawSurfaceRedraw, AFigureDrawnAgainAndErasedHoldsExactlyThePaintersPixels)
{
    const Figure f = GetParam();
    auto* w = new Form("WinRedraw", 420, 320, {0, 0, 132});
    DrawSurface* s = w->surface();
    QImage painted(s->directImage().size(), QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    const Rgb green{0, 255, 0}, scope{0, 0, 132};
    const auto figure = [&](Rgb c) {
        QPainter p(&painted);
        p.setPen(QPen(toQColor(c), 1));
        if (f.ellipse) {
            s->directEllipse(f.a.x(), f.a.y(), f.b.x(), f.b.y(), c, 1);
            p.drawEllipse(QRect(f.a, f.b - QPoint(1, 1)));
        } else {
            s->directLine({double(f.a.y()), double(f.a.x())}, {double(f.b.y()), double(f.b.x())}, c, 1);
            p.drawLine(f.a, f.b);
        }
    };
    const auto line = [&](QPoint a, QPoint b, Rgb c) {
        s->directLine({double(a.y()), double(a.x())}, {double(b.y()), double(b.x())}, c, 1);
        QPainter p(&painted);
        p.setPen(QPen(toQColor(c), 1));
        p.drawLine(a, b);
    };
    figure(green);
    int wiped = 0;
    for (int turn = 0; turn < 4; ++turn) {
        // A line turned across the figure wipes the pixels they share; the figure is then drawn again whole.
        const QPoint centre(210, 160), rim(210 + int(150 * std::sin(turn * 0.9)), 160 - int(150 * std::cos(turn * 0.9)));
        line(centre, rim, green);
        line(centre, rim, scope);
        EXPECT_EQ(differingPixels(painted, s->directImage()), 0) << f.what << ", the line of turn " << turn;
        const QImage before = s->directImage().copy();
        figure(green);
        EXPECT_EQ(differingPixels(painted, s->directImage()), 0) << f.what << ", turn " << turn;
        wiped += differingPixels(before, s->directImage());
    }
    EXPECT_GT(wiped, 0) << f.what << ": the turning line never crossed it";
    figure(scope);   // erased, as the VRM circle is before it moves: nothing of it is left
    EXPECT_EQ(differingPixels(painted, s->directImage()), 0) << f.what;
    int left = 0;
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x) left += s->directImage().pixelColor(x, y) == QColor(0, 255, 0);
    EXPECT_EQ(left, 0) << f.what;
    w->release();
    QApplication::processEvents();
}

INSTANTIATE_TEST_SUITE_P(Figures, DrawSurfaceRedraw,
                         testing::Values(Figure{"ring", true, {60, 10}, {360, 310}},
                                         Figure{"small circle", true, {180, 130}, {241, 191}},
                                         Figure{"flat ellipse", true, {20, 120}, {400, 200}},
                                         Figure{"steep line", false, {200, 5}, {230, 310}},
                                         Figure{"shallow line", false, {5, 150}, {415, 170}},
                                         Figure{"diagonal", false, {30, 20}, {390, 300}}),
                         [](const testing::TestParamInfo<Figure>& i) {
                             std::string name = i.param.what;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// A mark stands above the direct drawings and below the controls, and moving it repaints where it was and where
// it goes, nothing else: what shows after the move is what a whole paint shows.
TEST(DrawSurfaceMarks, AMovedMarkLeavesNothingBehindAndStaysBelowTheControls)
{
    auto* f = new Form("WinMarks", 200, 200, {0, 0, 132});
    DrawSurface* s = f->surface();
    s->directLine({100, 0}, {100, 199}, {0, 255, 0}, 1);
    auto* label = new Label;
    label->setBackColor(Rgb{255, 255, 0});
    f->add(label);
    label->setGeometry(150, 50, 4, 4);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    for (const QRect at : {QRect(50, 99, 2, 2), QRect(151, 51, 2, 2) /* under the label */,
                           QRect(96, 97, 2, 2), QRect(99, 100, 2, 2) /* a short step, over the line */}) {
        s->placeMark("dot", at, {128, 128, 128});
        QApplication::processEvents();   // each place painted on its own
    }
    EXPECT_EQ(s->markRect("dot"), QRect(99, 100, 2, 2));
    EXPECT_TRUE(s->markRect("other").isEmpty());
    // What the window shows on its screen: only the moved places were painted again.
    const QImage shown = f->screen()->grabWindow(f->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(differingPixels(shown, f->grab().toImage().convertToFormat(QImage::Format_RGB32)), 0);
    EXPECT_EQ(shown.pixelColor(100, 100), QColor(128, 128, 128));
    EXPECT_EQ(shown.pixelColor(98, 100), QColor(0, 255, 0));
    EXPECT_EQ(shown.pixelColor(50, 99), QColor(0, 0, 132));
    EXPECT_EQ(shown.pixelColor(151, 51), QColor(255, 255, 0));
    f->release();
    QApplication::processEvents();
}

TEST(FormLookup, FindsControlsAddedRenamedAndRemovedAfterEarlierLookups)
{
    auto* f = new Form("WinLookup", 200, 200, {0, 0, 0});
    auto* a = new Label;
    a->setObjectName("lblExo1_1");
    f->add(a);
    EXPECT_EQ(f->control("LBLEXO1_1"), a);
    EXPECT_EQ(f->control("lblNone"), nullptr);

    auto* b = new Label;
    b->setObjectName("lblCel1");
    f->add(b);
    EXPECT_EQ(f->control("lblcel1"), b);

    a->setObjectName("lblRenamed");
    EXPECT_EQ(f->control("lblExo1_1"), nullptr);
    EXPECT_EQ(f->control("LBLRENAMED"), a);

    delete b;
    EXPECT_EQ(f->control("lblCel1"), nullptr);

    // Of two controls of one name the first made is found.
    auto* c = new Label;
    c->setObjectName("lblrenamed");
    f->add(c);
    EXPECT_EQ(f->control("lblRenamed"), a);
    f->release();
    QApplication::processEvents();
}

} // namespace
} // namespace tsr
